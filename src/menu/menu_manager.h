// MenuManager: the controller of the menu scene. It owns the eight panels (one shown at a
// time, the map camera live only on the Map panel), the loading overlay with its progress
// bar, the settings buttons, the money text, the full reset, the links and the About texts.
// Every public operation is bound to a button of the menu scene. The garage's browsing and
// buying come later; its start-up grant of the free vehicle and the stored choice run here.
// Depends on core, scene (scene loads), ui (Text, Image), audio, prefs, device (links, app
// info, settings) and the profile's wallet.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/scene/async_operation.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lintas {

class MenuManager : public Component {
public:
    Ref<GameObject> CanvasHome;
    Ref<GameObject> CanvasSettings;
    Ref<GameObject> CanvasGarage;
    Ref<GameObject> CanvasMap;
    Ref<GameObject> CanvasAbout;
    Ref<GameObject> CanvasGallery;
    Ref<GameObject> CanvasMP3;
    Ref<GameObject> CanvasVideo;
    Ref<GameObject> CanvasLoading;
    Ref<GameObject> MapCamera;
    Ref<Text> Uang;
    Ref<Text> Judul;
    Ref<Text> DataJudul;
    Ref<Text> DataVersi;
    Ref<Text> Developer;
    Ref<Text> Publisher;
    Ref<GameObject> Play;
    Ref<GameObject> Buy;
    Ref<GameObject> Shop;
    Ref<Text> vehicleNameText;
    Ref<Text> vehiclePriceText;
    Ref<AudioSource> audioSource;
    std::shared_ptr<const AudioClip> kliksound;
    Ref<Image> loadingBar;
    AsyncOperation async;
    Ref<Transform> RespawnPoint;
    int ID = 0;
    std::vector<std::string> vehicleNames;
    std::vector<int> Values;
    bool rewarded = false;
    bool reload = false;
    std::string sapi;
    int Kucing = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Panels: each shows its own and hides the seven others.
    void TombolHome();
    void TombolSettings();
    void TombolGarage();
    void TombolMap();
    void TombolAbout();
    void TombolGallery();
    void TombolMP3();
    void TombolVideo();

    // Loading and scene changes.
    void TombolLoading();
    void TombolPlay();
    void GantiScenePlay(std::string sceneName);
    void GantiScene(std::string sceneName);
    Routine LoadSceneWithProgress(std::string sceneName);

    // Settings, stored for the driving scene.
    void SetirTombol();
    void SetirTilt();
    void SetirKiri();
    void GraphicLow();
    void GraphicMedium();
    void GraphicHigh();
    void TrafficLow();
    void TrafficMedium();
    void TrafficHigh();
    void daynight(int value);

    // Money and data.
    void LoadValues();
    void UpdateUI();
    void Hapus();
    void PlayAudio();

    // Links; their addresses are settings.
    void TombolRate();
    void TombolMore();
    void TombolPrivacyPolicy();
    void TombolInstagram();
    void TombolYoutube();
    // The row of other games, numbered 1 to 8 from the left; the eighth opens nothing.
    void TombolOtherGame(int number);

private:
    enum class Panel { Home, Settings, Garage, Map, About, Gallery, MP3, Video };

    void ShowPanel(Panel panel);
    void WriteSetting(std::string_view key, std::string_view value);
    void ShowApplicationInfo();
    void StartGarage();
};

}  // namespace lintas
