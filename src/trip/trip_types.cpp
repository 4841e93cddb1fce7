// The trip's classes. GameManager's fitting fields are declared in trip_fitting_types.cpp,
// which needs the render headers that cannot meet the UI's used here.
#include "trip/trip_types.h"

#include "platform/audio/audio_clip_codec.h"
#include "platform/core/registry.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_codecs.h"
#include "trip/game_manager.h"
#include "trip/player_manager.h"
#include "trip/scene_loader.h"
#include "trip/siang_malam_types.h"
#include "trip/spawn_manager.h"
#include "trip/stop_sensor_types.h"
#include "trip/teleport_types.h"
#include "trip/trip_cab_types.h"
#include "trip/trip_fitting_types.h"
#include "trip/vehicle_recovery.h"

namespace lintas {

namespace {

// Declares the first of GameManager's field groups. The grouping is for the reader: all groups end
// up in the same class entry, so a name may appear in only one of them.
void RegisterSetupFields(ClassBuilder<GameManager>& b) {
    using G = GameManager;
    // currentScene, nextScene, posisi and loadingScene carry the same names as SpawnManager's
    // fields but are separate members, into which the controller copies the sensor's values. The
    // eight city fields follow the order of CityAnchor.
    b.Field("loadingBar", &G::loadingBar)
        .Field("CanvasLoading", &G::CanvasLoading)
        .Field("Vehicle", &G::Vehicle)
        .Field("player", &G::player)
        .Field("m_vehicle", &G::m_vehicle)
        .Field("vehicleManager", &G::vehicleManager)
        .Field("penumpangManager", &G::penumpangManager)
        .Field("pickupManager", &G::pickupManager)
        .Field("kapalManager", &G::kapalManager)
        .Field("spawnManager", &G::spawnManager)
        .Field("Rute", &G::Rute)
        .Field("FinishPoint", &G::FinishPoint)
        .Field("StartPoint", &G::StartPoint)
        .Field("Spawnpoint", &G::Spawnpoint)
        .Field("Jakarta", &G::Jakarta)
        .Field("Bandung", &G::Bandung)
        .Field("Semarang", &G::Semarang)
        .Field("Solo", &G::Solo)
        .Field("Yogyakarta", &G::Yogyakarta)
        .Field("Surabaya", &G::Surabaya)
        .Field("Malang", &G::Malang)
        .Field("Banyuwangi", &G::Banyuwangi)
        .Field("screenFade", &G::screenFade)
        .Field("target", &G::target)
        .Field("TeleportParent", &G::TeleportParent)
        .Field("CinematicParent", &G::CinematicParent)
        .Field("teleportPositions", &G::teleportPositions)
        .Field("originalColor", &G::originalColor)
        .Field("activeColor", &G::activeColor)
        .Field("redColor", &G::redColor)
        .Field("yellowColor", &G::yellowColor)
        .Field("IndRetingKiri", &G::IndRetingKiri)
        .Field("currentScene", &G::currentScene)
        .Field("nextScene", &G::nextScene)
        .Field("posisi", &G::posisi)
        .Field("loadingScene", &G::loadingScene)
        .Field("loadingSekali", &G::loadingSekali);
}

// A second group for the same class, with the panels, traffic, parking and sound members. Its
// types need the UI and audio headers included above, which is why it stays in this file.
void RegisterLoopFields(ClassBuilder<GameManager>& b) {
    using G = GameManager;
    b.Field("Uang", &G::Uang)
        .Field("PanelTopMenu", &G::PanelTopMenu)
        .Field("PanelKontrol", &G::PanelKontrol)
        .Field("PanelFinish", &G::PanelFinish)
        .Field("PanelFailed", &G::PanelFailed)
        .Field("PanelMap", &G::PanelMap)
        .Field("Minimap", &G::Minimap)
        .Field("KontrolSetirKiri", &G::KontrolSetirKiri)
        .Field("KontrolTombol", &G::KontrolTombol)
        .Field("PanelSembunyi", &G::PanelSembunyi)
        .Field("isKontrol", &G::isKontrol)
        .Field("TrafficLow", &G::TrafficLow)
        .Field("TrafficMedium", &G::TrafficMedium)
        .Field("TrafficHight", &G::TrafficHight)
        .Field("Finish", &G::Finish)
        .Field("Laut", &G::Laut)
        .Field("ReverseGear", &G::ReverseGear)
        .Field("RemStatus", &G::RemStatus)
        .Field("Parking_Off", &G::Parking_Off)
        .Field("Parking_On", &G::Parking_On)
        .Field("ParkingTarget", &G::ParkingTarget)
        .Field("IndParkir", &G::IndParkir)
        .Field("sound", &G::sound)
        .Field("source", &G::source);
}

// Holds the operations that belong to no narrower group; those for the cab, the stops and the
// teleport are declared beside their own fields.
void RegisterOperations(ClassBuilder<GameManager>& b) {
    using G = GameManager;
    // The last four entries are declared with Routine, not Operation, so the two kinds must be
    // kept apart when a function is added.
    b.Operation("PilihKemudi", &G::PilihKemudi)
        .Operation("PilihGraphic", &G::PilihGraphic)
        .Operation("PilihTraffic", &G::PilihTraffic)
        .Operation("ToggleParking", &G::ToggleParking)
        .Operation("SembunyiKontrol", &G::SembunyiKontrol)
        .Operation("TampilMap", &G::TampilMap)
        .Operation("TutupMap", &G::TutupMap)
        .Operation("KembaliKemenu", &G::KembaliKemenu)
        .Operation("PlaySound", &G::PlaySound)
        .Routine("LoadSceneAwal", &G::LoadSceneAwal)
        .Routine("ScreenFadeIn", &G::ScreenFadeIn)
        .Routine("ScreenFadeOut", &G::ScreenFadeOut)
        .Routine("KeSceneAwal", &G::KeSceneAwal);
}

// Takes the registry and not a builder, since both sensors are classes of their own.
void RegisterSensors(TypeRegistry& r) {
    // SceneLoader::Start fills in currentScene, Parent and posisi by itself where the scene allows
    // it, but it does not touch nextScene. That value has to be supplied from outside, for example
    // by the scene file.
    r.Register<SceneLoader>("SceneLoader")
        .Field("currentScene", &SceneLoader::currentScene)
        .Field("nextScene", &SceneLoader::nextScene)
        .Field("posisi", &SceneLoader::posisi)
        .Field("Parent", &SceneLoader::Parent);
    // The trigger callbacks write these five fields during the trip, so values given beforehand
    // last only until the vehicle enters a streaming trigger.
    r.Register<SpawnManager>("SpawnManager")
        .Field("currentScene", &SpawnManager::currentScene)
        .Field("nextScene", &SpawnManager::nextScene)
        .Field("posisi", &SpawnManager::posisi)
        .Field("Tanda", &SpawnManager::Tanda)
        .Field("loadingScene", &SpawnManager::loadingScene);
}

}  // namespace

// The one entry point for the trip's types. GameManager comes first because seven of the calls
// below add to its builder; the remaining classes are independent of it.
void RegisterTripTypes(TypeRegistry& r) {
    // Kept in a named variable because the helpers take a non-const reference, which cannot bind
    // to a temporary, and because all of them must add to the same entry.
    auto gameManager = r.Register<GameManager>("GameManager");
    RegisterSetupFields(gameManager);
    RegisterFittingFields(gameManager);
    RegisterLoopFields(gameManager);
    RegisterCabControls(gameManager);
    RegisterOperations(gameManager);
    RegisterStopFields(gameManager);
    // Needs both arguments: the builder for GameManager's share of the teleport and the registry
    // for the stand-alone component.
    RegisterTeleportTypes(r, gameManager);
    RegisterSensors(r);
    RegisterSiangMalam(r);
    // Registers the sensor classes, while RegisterStopFields above covers GameManager's side of
    // the stops; a new stop value usually touches both.
    RegisterStopSensorTypes(r);
    // Has an operation and no fields, so a button can run the same recovery as the "Recover"
    // input.
    r.Register<VehicleRecovery>("VehicleRecovery")
        .Operation("RecoverVehicle", &VehicleRecovery::RecoverVehicle);
    // PlayerManager::Awake picks among these six by number, so each name must stay tied to its own
    // member; a swapped pair would bring up the wrong vehicle.
    r.Register<PlayerManager>("PlayerManager")
        .Field("Player1", &PlayerManager::Player1)
        .Field("Player2", &PlayerManager::Player2)
        .Field("Player3", &PlayerManager::Player3)
        .Field("Player4", &PlayerManager::Player4)
        .Field("Player5", &PlayerManager::Player5)
        .Field("Player6", &PlayerManager::Player6);
}

}  // namespace lintas
