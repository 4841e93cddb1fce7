// SoundScreenPage: the settings page for sound and screen ("Suara & Layar"). Three sliders set
// the master, music and effects volumes, heard at once through the sound mixer and stored in
// percent; buttons choose window or full screen, step through the display's resolutions and
// turn vsync on or off, each applied at once and stored. The page shows the stored values
// whenever it opens. The full-screen and vsync rows light their choice through ChoiceRow.
// Depends on core, ui (Slider, Text), the profile's player settings and the display.
#pragma once

#include "platform/core/object.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace lintas {

class SoundScreenPage : public Component {
public:
    Ref<GameObject> settingsPanel;  // the panel the page opens from and goes back to
    Ref<Slider> masterSlider;
    Ref<Slider> musicSlider;
    Ref<Slider> effectsSlider;
    Ref<Text> masterValue;
    Ref<Text> musicValue;
    Ref<Text> effectsValue;
    Ref<Text> resolutionText;

    void Start() override;
    void OnEnable() override;

    // Shows the page in place of the settings panel, and back.
    void Buka();
    void Tutup();

    void Windowed();
    void FullScreen();
    void NextResolution();
    void PrevResolution();
    void VSyncOn();
    void VSyncOff();

    // The mixer's volumes now, 0 to 1, for the console.
    [[nodiscard]] float masterGain() const;
    [[nodiscard]] float musicGain() const;
    [[nodiscard]] float effectsGain() const;

private:
    void ShowStored();
    void ShowResolution();
    void StepResolution(int step);
    void ApplyStoredScreen();
};

}  // namespace lintas
