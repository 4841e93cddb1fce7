// GameManager: terrain streaming along the route. The vehicle's sensor says it stands in a
// streaming trigger; the step fades out, loads the next terrain, puts the vehicle on the
// trigger's placement point, drops the terrain it came from and fades back in.
#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/screen_cover.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_runtime.h"
#include "platform/ui/image.h"
#include "trip/game_manager.h"

namespace lintas {

void GameManager::StreamingHook() {
    SpawnManager* sensor = spawnManager.get();
    if (!sensor) return;
    currentScene = sensor->currentScene;
    nextScene = sensor->nextScene;
    posisi = sensor->posisi;
    loadingScene = sensor->loadingScene;
    // A trigger whose scene would not load is not tried again until the vehicle leaves it.
    if (!loadingScene) failedTrigger_.Reset();
    if (failedTrigger_ && sensor->Tanda == failedTrigger_) return;
    if (loadingScene && loadingSekali) {
        loadingSekali = false;
        StartCoroutine("LoadSceneSpawn", LoadSceneSpawn(currentScene, nextScene));
    }
}

Routine GameManager::LoadSceneSpawn(std::string fromScene, std::string toScene) {
    teleportPositions.clear();
    StartCoroutine(ScreenFadeIn(1.f));
    co_await WaitForSeconds(2.f);
    if (CanvasLoading) CanvasLoading->SetActive(true);
    // Black from here until the fade back: the world is not drawn, but what the camera sees,
    // the new terrain once the vehicle stands in it, still goes to the GPU a slice a frame.
    ScreenCover cover = screenFade ? ScreenCover::Hold() : ScreenCover();
    co_await WaitForSeconds(1.f);
    {
        // Black and behind the loading screen: the builder may take half of each frame.
        SliceBudgetRaise covered =
            SceneRuntime::RaiseSliceBudget(world(), SceneRuntime::kCoveredSliceBudget);
        co_await AwaitLoad(toScene);
    }

    if (!async.IsValid() || async.failed()) {
        Log::Error(fmt::format("Terrain \"{}\" did not load; the trip goes on in \"{}\"", toScene,
                               fromScene));
        if (spawnManager) failedTrigger_ = spawnManager->Tanda;
    } else {
        // The placement point is read now, so the latest trigger entered wins.
        if (player && posisi) {
            player->transform().SetPosition(posisi->position());
            player->transform().SetRotation(posisi->rotation());
            // Set down at a stand: a vehicle put down at speed lands unsettled, and the
            // placement points lie close before bridges.
            if (auto* body = player->GetComponent<Rigidbody>()) {
                body->SetVelocity(Vector3());
                body->SetAngularVelocity(Vector3());
            }
        }
        SceneManager::UnloadSceneAsync(fromScene);
        co_await WaitForSeconds(1.f);
        FindAnchorRoots();
        co_await WaitForSeconds(1.f);
        AppendTeleportPositions();
    }

    if (loadingBar) loadingBar->SetFillAmount(0.f);
    if (CanvasLoading) CanvasLoading->SetActive(false);
    cover = ScreenCover();
    StartCoroutine(ScreenFadeOut(1.f));
    loadingSekali = true;
}

}  // namespace lintas
