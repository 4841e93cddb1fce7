// GameManager: the driving scene's controller. On creation it applies the settings, places
// the start and finish markers and the player's vehicle and loads the origin's first terrain
// scene behind the loading screen; every frame it runs the trip loop (money, parking brake,
// streaming, the stops, finish, sea and the rewarded teleport); its HUD handlers are bound by
// the scene's buttons.
// Split by concern: game_manager_setup.cpp, _streaming.cpp, _loop.cpp, _fades.cpp,
// _fittings.cpp, _stops.cpp, _teleport.cpp, _cab.cpp (lamps, indicators, wipers, screens,
// doors). Depends on core, scene, physics, ui, audio, prefs, the profile and vehicle.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/reward_hook.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/scene/async_operation.h"
#include "platform/ui/ui_texture.h"
#include "trip/penumpang_manager.h"
#include "trip/pickup_manager.h"
#include "trip/route_table.h"
#include "trip/spawn_manager.h"
#include "world/kapal_manager.h"
#include "world/waypoint_mover.h"
#include "vehicle/headlights_flag.h"
#include "vehicle/vehicle_manager.h"

namespace lintas {

// Only named: the UI and render headers cannot meet in one file, and the fittings' field
// declarations need the render ones.
class Image;
class Text;
class CanvasGroup;
class Rigidbody;
class Animator;
class Pintu;
class wiper;

class GameManager : public Component, public RewardHook {
public:
    // ---- set-up and first load ----
    Ref<Image> loadingBar;
    AsyncOperation async;
    Ref<GameObject> CanvasLoading;
    std::vector<Ref<GameObject>> Vehicle;  // templates in garage order, indexed by "CarID"
    Ref<GameObject> player;
    Ref<VehicleController> m_vehicle;
    Ref<VehicleManager> vehicleManager;
    // The vehicle's sensors; any may be absent, and the matching step is then skipped.
    Ref<PenumpangManager> penumpangManager;
    Ref<PickupManager> pickupManager;
    Ref<KapalManager> kapalManager;
    Ref<SpawnManager> spawnManager;
    Ref<Text> Rute;
    Ref<GameObject> FinishPoint;
    Ref<GameObject> StartPoint;
    Ref<GameObject> Spawnpoint;
    Ref<GameObject> Jakarta;
    Ref<GameObject> Bandung;
    Ref<GameObject> Semarang;
    Ref<GameObject> Solo;
    Ref<GameObject> Yogyakarta;
    Ref<GameObject> Surabaya;
    Ref<GameObject> Malang;
    Ref<GameObject> Banyuwangi;
    Ref<Image> screenFade;
    Ref<Transform> target;
    Ref<Transform> TeleportParent;
    Ref<Transform> CinematicParent;
    std::vector<Ref<Transform>> teleportPositions;
    Color originalColor = Color::white();
    Color activeColor{1.f, 1.f, 1.f, 1.f};
    Color redColor{1.f, 0.f, 0.f, 1.f};
    Color yellowColor{1.f, 235.f / 255.f, 4.f / 255.f, 1.f};
    Ref<Image> IndRetingKiri;
    // Headlights on: process-wide, kept across trips; the vehicle's lamps read it too.
    static inline bool& LampuOn = HeadlightsFlag::on;

    // ---- the vehicle's fittings, copied before the first frame for the cab controls ----
    Ref<GameObject> LampuJauh;
    Ref<GameObject> LampuNyalaDepan;
    Ref<GameObject> LampuNyalaBelakang;
    Ref<MeshRenderer> LampuDepan;
    Ref<MeshRenderer> LampuBelakang;
    Ref<MeshRenderer> LampuRetingKiri;
    Ref<MeshRenderer> LampuRetingKanan;
    Ref<MeshRenderer> LampuBelakangG;
    Ref<MeshRenderer> LampuRetingKiriG;
    Ref<MeshRenderer> LampuRetingKananG;
    Ref<MeshRenderer> StroboLamp;
    Ref<MeshRenderer> StroboList;
    std::shared_ptr<Material> LampuMati;
    std::shared_ptr<Material> LampuKuning;
    std::shared_ptr<Material> LampuPutih;
    std::shared_ptr<Material> LampuMerah;
    std::shared_ptr<Material> LampuStroboOff;
    std::shared_ptr<Material> LampuStroboOn;
    std::shared_ptr<Material> tailLampGlass;  // the tail light's glow; LampuMerah is the brake's
    Ref<GameObject> Reting;
    // The vehicle's own door and wiper controllers: the cab's door and wiper buttons work
    // them, so the doors and wipers have one machine each.
    Ref<Pintu> pintu;
    Ref<wiper> wipers;

    // ---- cab controls ----
    bool isShowing = false;
    bool isKiri = false;
    bool isKanan = false;
    bool isHazard = false;
    bool isStrobo = false;
    Ref<Image> IndLampu;
    Ref<Image> IndLampuJauh;
    Ref<Image> IndRetingKanan;
    Ref<GameObject> LayarGPS;
    Ref<GameObject> CameraGPS;
    Ref<GameObject> Layar360;
    Ref<GameObject> Camera360;

    // ---- streaming ----
    std::string currentScene;
    std::string nextScene;
    Ref<Transform> posisi;
    bool loadingScene = false;
    bool loadingSekali = true;  // one streaming step at a time

    // ---- trip loop and HUD ----
    Ref<Text> Uang;
    Ref<GameObject> PanelTopMenu;
    Ref<GameObject> PanelKontrol;
    Ref<GameObject> PanelFinish;
    Ref<GameObject> PanelFailed;
    Ref<GameObject> PanelMap;
    Ref<GameObject> Minimap;
    Ref<GameObject> KontrolSetirKiri;
    Ref<GameObject> KontrolTombol;
    Ref<CanvasGroup> PanelSembunyi;
    bool isKontrol = false;
    Ref<GameObject> TrafficLow;
    Ref<GameObject> TrafficMedium;
    Ref<GameObject> TrafficHight;
    bool Finish = false;
    bool Laut = false;
    bool ReverseGear = false;  // the parking toggle, despite its name
    bool RemStatus = false;    // parking brake engaged
    UiSprite Parking_Off;
    UiSprite Parking_On;
    Ref<Image> ParkingTarget;
    Ref<Image> IndParkir;
    std::shared_ptr<const AudioClip> sound;
    Ref<AudioSource> source;

    // ---- teleport (game_manager_teleport.cpp) ----
    Ref<GameObject> Shop;
    Ref<Transform> closestPosition;
    bool rewarded = false;
    Ref<Text> PesanTeleport;  // says why a teleport was refused

    // ---- passengers, cargo and the ferry ----
    Ref<GameObject> ButtonBukaPintu;   // board the passengers
    Ref<GameObject> ButtonPickup;      // load the cargo
    Ref<GameObject> ButtonPintuKapal;  // open the ferry's ramp
    Ref<GameObject> ButtonKapal;       // the ferry sails
    bool Penumpang = false;
    bool Pickup = false;
    bool KapalBuka = false;
    bool KapalTutup = false;
    bool KapalMaju = false;
    Ref<GameObject> Tanda;   // marker of the stop in use
    Ref<GameObject> Barang;  // what that stop provides
    std::vector<Ref<GameObject>> daftarPenumpang;
    Ref<GameObject> Muatan;  // the load last taken off the vehicle
    Ref<Animator> animPintu;
    Ref<WaypointMover> waypointMover;  // the ferry's

    void Awake() override;
    void Start() override;
    void Update() override;

    // Work that must draw behind the loading cover once the first terrain is in, run in turn
    // before the cover drops and the vehicle is let go (the camera rig shows each of its views).
    void BehindFirstCover(std::function<Routine()> work);

    // Settings, applied at creation from the stored preferences.
    void PilihKemudi();
    void PilihGraphic();
    void PilihTraffic();

    // HUD buttons.
    void ToggleParking();
    void SembunyiKontrol();
    void TampilMap();
    void TutupMap();
    void KembaliKemenu();
    void PlaySound();
    void teleportPlayerPay();
    void TutupShop();

    // Reward hook: a free teleport on the next frame.
    void onRewardedVideoEvent(std::string eventName, std::string msg) override;
    Transform* GetClosestTeleportPosition();
    void AngkutPenumpang();
    void PickupBarang();
    void TombolPintuKapal();
    void TombolKapalMaju();
    void TombolLampuUtama();
    void TombolLampuJauh();
    void TombolLampuJauhMati();
    void TombolLampuRem();
    void TombolLampuRemMati();
    void TombolLampuMundur();
    void TombolLampuMundurMati();
    void TombolLampuStrobo();
    void TombolLampuKiri();
    void TombolLampuKanan();
    void TombolLampuHazard();
    void TombolWiper();
    void TombolGPS();
    void Tombol360();
    void BukaPintuKiri();
    void BukaPintuKanan();
    void BukaPintuAtas();
    void BukaPintuBawah();

    // Frame routines.
    Routine LoadSceneAwal(std::string terrain);
    Routine LoadSceneSpawn(std::string fromScene, std::string toScene);
    Routine ScreenFadeIn(float speed);
    Routine ScreenFadeOut(float speed);
    Routine KeSceneAwal();
    Routine BlinkKiri();
    Routine BlinkKanan();
    Routine BlinkHazard();

private:
    GameObject* AnchorOf(CityAnchor city) const;
    GameObject* PlaceCopy(const GameObject& original, Vector3 position, Quaternion rotation);
    void PlaceVehicle(const GameObject& anchor);
    void CopyFittings(const VehicleManager& fittings);
    void ReportMissingFittings() const;
    void SetIndicatorGlasses(bool left, bool right);
    void FindAnchorRoots();
    void AppendTeleportPositions();
    Routine AwaitLoad(std::string scene);
    void StreamingHook();
    void SenseCargo();
    void SensePassengers();
    void SenseFerry();
    void CheckFinish();
    void CheckSea();
    void RewardedTeleport();
    void SayTeleport(std::string text);
    Routine HideTeleportMessage();
    // Applies a fade's opacity unless a later fade has started since.
    void SetFade(int fade, float alpha);
    void HoldVehicle(GameObject& vehicle);
    void ReleaseVehicle();

    Ref<Rigidbody> heldBody_;  // the vehicle, held still until the first terrain is in
    std::vector<std::function<Routine()>> firstCoverWork_;
    Ref<GameObject> failedTrigger_;
    int newestFade_ = 0;  // a trigger whose scene would not load, until left
};

}  // namespace lintas
