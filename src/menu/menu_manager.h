// MenuManager: the controller of the menu scene. It owns the eight panels (one shown at a
// time, the map camera live only on the Map panel), the loading overlay with its progress
// bar, the settings buttons, the money text, the full reset, the links and the About texts,
// and the garage: the catalog's display model on its turntable, browsing, buying, choosing
// the trip's vehicle, liveries and templates, and the reward hook of the rewarded video.
// Every public operation is bound to a button of the menu scene.
// Split by concern: menu_manager.cpp, menu_panels.cpp, menu_links.cpp, garage.cpp,
// garage_livery.cpp. Depends on core, scene (scene loads), ui (Text, Image), render
// (materials, textures), audio, prefs, device (links, app info, settings) and the profile's
// wallet.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/reward_hook.h"
#include "menu/livery_preload.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/scene/async_operation.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lintas {

class PicturePicker;

class MenuManager : public Component, public RewardHook {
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
    std::vector<Ref<GameObject>> vehicles;
    std::vector<std::shared_ptr<Material>> vehicleMaterial;
    std::vector<std::shared_ptr<Material>> vehicleKaca;
    std::vector<std::shared_ptr<Texture>> vehicleLivery;
    bool rewarded = false;
    bool reload = false;
    std::string sapi;
    int Kucing = 0;
    // The garage's picture picker; CariGambarBody opens it and it calls ImageLoaded.
    Ref<PicturePicker> picker;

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

    // Garage.
    void NextCar();
    void PrevCar();
    void SelectCar();
    void BuyCar();
    void TotalBayar(int amount);
    void CariGambarBody();
    void ImageLoaded();
    void ResetLivery();
    void PilihTemplate(int value);
    void FreeMoney();
    // Reward hook of the rewarded video: 200 money units, and the garage back on screen.
    void onRewardedVideoEvent(std::string eventName, std::string msg) override;

    // Puts a decoded picture on the displayed vehicle's body and glass and remembers `path`
    // as its livery. False, with the livery left as it was, for a texture that is null.
    bool ApplyLivery(std::shared_ptr<Texture2D> picture, const std::string& path);
    [[nodiscard]] int vehicleCount() const { return static_cast<int>(vehicleNames.size()); }

private:
    enum class Panel { Home, Settings, Garage, Map, About, Gallery, MP3, Video };

    void ShowPanel(Panel panel);
    void WriteSetting(std::string_view key, std::string_view value);
    void ShowApplicationInfo();
    void StartGarage();
    void ShowVehicle();
    void ShowOwnership();
    void ShowNameAndPrice();
    void SetBodyTexture(const std::shared_ptr<Texture>& texture);
    void ApplyStoredLivery();
    [[nodiscard]] bool CatalogHas(int index) const;

    void PreloadStoredLiveries();
    void WearPreloadedLivery();

    Ref<GameObject> displayModel_;
    LiveryPreload storedLiveries_;
    int awaitedLivery_ = -1;  // the shown vehicle, while its stored livery is still decoding
};

}  // namespace lintas
