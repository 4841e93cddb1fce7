// GameManager: creation, the first frame and the first terrain load.
#include <fmt/format.h>

#include <utility>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_runtime.h"
#include "platform/ui/image.h"
#include "platform/ui/notice.h"
#include "platform/ui/text.h"
#include "trip/game_manager.h"
#include "trip/teleport_anchors.h"

namespace lintas {

namespace {
constexpr const char* kKotaAsal = "KotaAsal";
constexpr const char* kKotaTujuan = "KotaTujuan";
constexpr const char* kCarID = "CarID";
constexpr const char* kPlayerTag = "Player";

void WriteDefault(const char* key, const char* value) {
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetString(key, value);
}
}  // namespace

void GameManager::Awake() {
    WriteDefault(kKotaAsal, "Jakarta");
    WriteDefault(kKotaTujuan, "Bandung");
    Time::SetTargetFrameRate(60);
    PilihKemudi();
    PilihGraphic();
    PilihTraffic();

    std::string origin = PlayerPrefs::GetString(kKotaAsal);
    RouteStart start = OriginOf(origin);
    GameObject* originAnchor = AnchorOf(start.anchor);
    Spawnpoint = originAnchor;
    StartCoroutine("LoadSceneAwal", LoadSceneAwal(std::string(start.firstTerrain)));
    if (originAnchor) {
        if (StartPoint)
            PlaceCopy(*StartPoint, originAnchor->transform().position(), Quaternion::identity());
        if (!GameObject::FindWithTag(kPlayerTag)) PlaceVehicle(*originAnchor);
    }

    std::string destination = PlayerPrefs::GetString(kKotaTujuan);
    Log::Info(destination);
    GameObject* destinationAnchor = AnchorOf(DestinationOf(destination));
    Spawnpoint = destinationAnchor;
    if (destinationAnchor && FinishPoint)
        PlaceCopy(*FinishPoint, destinationAnchor->transform().position(), Quaternion::identity());

    if (Rute) Rute->SetText(origin + " - " + destination);
}

void GameManager::Start() {
    GameObject* found = GameObject::FindWithTag(kPlayerTag);
    target = found ? &found->transform() : nullptr;
    if (IndRetingKiri) originalColor = IndRetingKiri->color();
    StartCoroutine(ScreenFadeOut(0.5f));

    player = found;
    if (!found) return;
    m_vehicle = found->GetComponent<VehicleController>();
    vehicleManager = found->GetComponent<VehicleManager>();
    kapalManager = found->GetComponent<KapalManager>();
    penumpangManager = found->GetComponent<PenumpangManager>();
    pickupManager = found->GetComponent<PickupManager>();
    spawnManager = found->GetComponent<SpawnManager>();
    HoldVehicle(*found);
    if (vehicleManager) CopyFittings(*vehicleManager);
    ReportMissingFittings();
}

// The vehicle stands at its anchor before any ground is loaded: it is held still until the
// first terrain is in, instead of falling through the world.
void GameManager::HoldVehicle(GameObject& vehicle) {
    Rigidbody* body = vehicle.GetComponent<Rigidbody>();
    if (!body || body->isKinematic()) return;
    body->SetIsKinematic(true);
    heldBody_ = body;
}

void GameManager::ReleaseVehicle() {
    if (Rigidbody* body = heldBody_.get()) body->SetIsKinematic(false);
    heldBody_.Reset();
}

GameObject* GameManager::AnchorOf(CityAnchor city) const {
    switch (city) {
        case CityAnchor::Jakarta:
            return Jakarta.get();
        case CityAnchor::Bandung:
            return Bandung.get();
        case CityAnchor::Semarang:
            return Semarang.get();
        case CityAnchor::Solo:
            return Solo.get();
        case CityAnchor::Yogyakarta:
            return Yogyakarta.get();
        case CityAnchor::Surabaya:
            return Surabaya.get();
        case CityAnchor::Malang:
            return Malang.get();
        case CityAnchor::Banyuwangi:
            return Banyuwangi.get();
    }
    return nullptr;
}

// Clones join this scene, not whichever scene is active while ours is being set up, so
// they last as long as the trip.
GameObject* GameManager::PlaceCopy(const GameObject& original, Vector3 position,
                                   Quaternion rotation) {
    GameObject* copy = Object::Instantiate(original, position, rotation);
    if (Scene* own = gameObject().scene(); own && copy->scene() != own)
        world().MoveGameObjectToScene(*copy, *own);
    return copy;
}

void GameManager::PlaceVehicle(const GameObject& anchor) {
    if (Vehicle.empty()) {
        Log::Warning("No vehicle templates in the driving scene: the trip has no vehicle");
        return;
    }
    int id = PlayerPrefs::GetInt(kCarID);
    if (id < 0 || id >= static_cast<int>(Vehicle.size()) || !Vehicle[static_cast<size_t>(id)]) {
        Log::Warning(
            fmt::format("CarID {} has no vehicle in the driving scene; using vehicle 0", id));
        id = 0;
    }
    const GameObject* chosen = Vehicle[static_cast<size_t>(id)].get();
    if (!chosen) return;
    player = PlaceCopy(*chosen, anchor.transform().position(), anchor.transform().rotation());
}

Routine GameManager::LoadSceneAwal(std::string terrain) {
    // Read while the loading screen waits its second, so the load after it only builds.
    if (!SceneManager::GetSceneByName(terrain).isLoaded()) SceneRuntime::Prefetch(world(), terrain);
    co_await WaitForSeconds(1.f);
    if (!SceneManager::GetSceneByName(terrain).isLoaded()) {
        // The loading screen covers this load: the builder may take half of each frame.
        SliceBudgetRaise covered =
            SceneRuntime::RaiseSliceBudget(world(), SceneRuntime::kCoveredSliceBudget);
        co_await AwaitLoad(terrain);
        // No ground to stand on: the trip ends before the vehicle falls through nothing.
        if (async.failed()) {
            Log::Error(fmt::format("The first terrain \"{}\" did not load; back to the menu",
                                   terrain));
            Notice::Show("This trip cannot start: its first stretch of road did not load");
            SceneManager::LoadScene("Menu");
            co_return;
        }
    }
    FindAnchorRoots();
    AppendTeleportPositions();
    for (auto& work : std::exchange(firstCoverWork_, {})) co_await work();
    ReleaseVehicle();
    if (loadingBar) loadingBar->SetFillAmount(0.f);
    if (CanvasLoading) CanvasLoading->SetActive(false);
    StartCoroutine(ScreenFadeOut(0.5f));
}

void GameManager::BehindFirstCover(std::function<Routine()> work) {
    firstCoverWork_.push_back(std::move(work));
}

// Starts an additive load into `async` and shows its progress until it is done.
Routine GameManager::AwaitLoad(std::string scene) {
    async = SceneManager::LoadSceneAsync(scene, LoadSceneMode::Additive);
    // No scene runtime (a bare world) gives no operation: there is nothing to wait for.
    while (async.IsValid() && !async.isDone()) {
        if (loadingBar) loadingBar->SetFillAmount(async.progress());
        co_await NextFrame{};
    }
}

void GameManager::FindAnchorRoots() {
    GameObject* teleport = GameObject::FindWithTag("Teleport");
    GameObject* cinematic = GameObject::FindWithTag("Cinematic");
    TeleportParent = teleport ? &teleport->transform() : nullptr;
    CinematicParent = cinematic ? &cinematic->transform() : nullptr;
}

// Every transform below the teleport root, depth first, the root itself left out.
void GameManager::AppendTeleportPositions() {
    if (TeleportParent) CollectTeleportAnchors(*TeleportParent, teleportPositions);
}

}  // namespace lintas
