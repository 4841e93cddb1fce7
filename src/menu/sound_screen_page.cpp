// The sound and screen page: sliders to the mixer and the profile, display buttons to the
// window and the profile.
#include "menu/sound_screen_page.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_engine.h"
#include "platform/render/display.h"
#include "profile/player_settings.h"
#include "profile/preference_keys.h"

namespace lintas {
namespace {

// Keeps three volume sliders and the display buttons in step with the stored settings. A slider
// move is turned into a whole percent, stored, shown on its label and applied to the mixer; a
// display button stores its choice, applies it and refreshes the resolution text. Both ways store
// first and then apply what ReadPlayerSettings returns. In the other direction, enabling the page
// fills the sliders and labels from the store without setting off the listeners.
int Percent(float sliderValue) {
    return static_cast<int>(std::lround(std::clamp(sliderValue, 0.f, 1.f) * 100.f));
}

void ShowPercent(const Ref<Text>& label, int percent) {
    if (label) label->SetText(fmt::format("{}%", percent));
}

void ShowVolume(const Ref<Slider>& slider, const Ref<Text>& label, int percent) {
    // Setting the value without notifying keeps the listener from Listen quiet; otherwise just
    // showing the page would store and apply the volumes again. The cast makes the division a
    // floating one.
    if (slider) slider->SetValueWithoutNotify(float(percent) / PlayerSettings::kFullVolume);
    ShowPercent(label, percent);
}

// Stores the slider's volume and hears it at once.
void Listen(const Ref<Slider>& slider, std::string_view key, Ref<Text> label) {
    if (!slider) return;
    // The listener outlives this call, so key and label are captured by value. The key is a
    // string_view, which copies no characters: it must point at text that lasts as long as the
    // slider, as the prefkeys constants do.
    slider->onValueChanged.AddListener([key, label](float value) {
        const int percent = Percent(value);
        StoreVolume(key, percent);
        ShowPercent(label, percent);
        // Comes after StoreVolume because the mixer is fed from the settings read back, not from
        // the slider's value.
        ApplySoundSettings(ReadPlayerSettings());
    });
}

// Takes the getter as a member pointer, so the three gain methods share one check; without a
// running engine the gain reads 0.
float Gain(float (AudioEngine::*volume)() const) {
    const AudioEngine* engine = AudioEngine::Current();
    return engine ? (engine->*volume)() : 0.f;
}

}  // namespace

// Listeners are added here and not in OnEnable, which runs each time the page opens and would add
// another set each time.
void SoundScreenPage::Start() {
    Listen(masterSlider, prefkeys::kMasterVolume, masterValue);
    Listen(musicSlider, prefkeys::kMusicVolume, musicValue);
    Listen(effectsSlider, prefkeys::kEffectsVolume, effectsValue);
}

void SoundScreenPage::OnEnable() {
    ShowStored();
}

void SoundScreenPage::Buka() {
    if (settingsPanel) settingsPanel->SetActive(false);
    // Activating the page brings on OnEnable, which refreshes the controls from the store.
    gameObject().SetActive(true);
}

void SoundScreenPage::Tutup() {
    gameObject().SetActive(false);
    if (settingsPanel) settingsPanel->SetActive(true);
}

void SoundScreenPage::ShowStored() {
    const PlayerSettings settings = ReadPlayerSettings();
    ShowVolume(masterSlider, masterValue, settings.masterVolume);
    ShowVolume(musicSlider, musicValue, settings.musicVolume);
    ShowVolume(effectsSlider, effectsValue, settings.effectsVolume);
    ShowResolution();
}

void SoundScreenPage::ShowResolution() {
    const ScreenSize size = Display::Current().size;
    if (resolutionText) resolutionText->SetText(fmt::format("{} × {}", size.width, size.height));
}

void SoundScreenPage::ApplyStoredScreen() {
    ApplyScreenSettings(ReadPlayerSettings());
    // Runs after the settings are applied, since the text shows the display's current size and not
    // the stored one.
    ShowResolution();
}

void SoundScreenPage::Windowed() {
    StoreFullScreen(false);
    ApplyStoredScreen();
}

void SoundScreenPage::FullScreen() {
    StoreFullScreen(true);
    ApplyStoredScreen();
}

void SoundScreenPage::VSyncOn() {
    StoreVSync(true);
    ApplyStoredScreen();
}

void SoundScreenPage::VSyncOff() {
    StoreVSync(false);
    ApplyStoredScreen();
}

void SoundScreenPage::NextResolution() {
    StepResolution(+1);
}

void SoundScreenPage::PrevResolution() {
    StepResolution(-1);
}

// Modes run largest first; "next" goes to the next smaller one, wrapping at either end. A size
// the list lacks (a window the player resized) steps from the largest.
void SoundScreenPage::StepResolution(int step) {
    const std::vector<ScreenSize> modes = Display::Modes();
    if (modes.empty()) return;
    const auto count = static_cast<int>(modes.size());
    const auto at = std::find(modes.begin(), modes.end(), Display::Current().size);
    // With 3 modes, "next" from index 2 gives (3 % 3 + 3) % 3 = 0, and "previous" from 0 gives (-1
    // % 3 + 3) % 3 = 2; the added count is needed because % keeps the minus sign. For an unlisted
    // size, "next" starts at -1 and lands on 0, the largest, while "previous" starts at 0 and
    // wraps to the last.
    const int index = at == modes.end() ? (step > 0 ? -1 : 0) : static_cast<int>(at - modes.begin());
    StoreResolution(modes[static_cast<std::size_t>(((index + step) % count + count) % count)]);
    ApplyStoredScreen();
}

float SoundScreenPage::masterGain() const {
    return Gain(&AudioEngine::masterVolume);
}
float SoundScreenPage::musicGain() const {
    return Gain(&AudioEngine::musicVolume);
}
float SoundScreenPage::effectsGain() const {
    return Gain(&AudioEngine::effectsVolume);
}

}  // namespace lintas
