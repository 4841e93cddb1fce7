// SpawnManager: copies of the entered trigger.
#include "trip/spawn_manager.h"

#include "trip/scene_loader.h"

namespace lintas {

namespace {
constexpr const char* kStreamingTag = "SpawnPoint";
}

void SpawnManager::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(kStreamingTag)) return;
    Tanda = &other.gameObject();
    if (const SceneLoader* loader = other.GetComponent<SceneLoader>()) {
        // The scene names are copied as strings, so they stay readable after the trigger's own
        // terrain has been unloaded.
        currentScene = loader->currentScene;
        nextScene = loader->nextScene;
        posisi = loader->posisi;
    }
    loadingScene = true;
}

void SpawnManager::OnTriggerExit(Collider& other) {
    // Only the flag is cleared; the scene names, placement point and Tanda remain as last
    // recorded.
    if (other.CompareTag(kStreamingTag)) loadingScene = false;
}

}  // namespace lintas
