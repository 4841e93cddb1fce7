// prefabs.cpp - prefab clones through the current world's template cache.
#include "platform/scene/prefabs.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/scene/scene_runtime.h"

namespace lintas {

// Finds the SceneRuntime of the current world and gets the prefab's template from it, which
// Instantiate then clones. Without a world or a runtime the result is null, after a logged error.
GameObject* Prefabs::Template(const std::string& prefab) {
    World* world = World::CurrentOrNull();
    SceneRuntime* runtime = world ? SceneRuntime::For(*world) : nullptr;
    if (!runtime) {
        Log::Error("Prefabs: this world has no SceneRuntime; make one at start");
        return nullptr;
    }
    return runtime->Template(prefab);
}

GameObject* Prefabs::Instantiate(const std::string& prefab, Vector3 position, Quaternion rotation,
                                 Transform* parent) {
    GameObject* original = Template(prefab);
    // A null template was already dealt with in Template, so null is just passed on.
    return original ? Object::Instantiate(*original, position, rotation, parent) : nullptr;
}

}  // namespace lintas
