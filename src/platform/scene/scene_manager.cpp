// scene_manager.cpp - the static facade over the current world's SceneRuntime.
#include "platform/scene/scene_manager.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace lintas {
namespace {

// Used by the calls that start work, where a missing runtime is worth an error in the log. The
// queries below do the same lookup silently and answer with null, an empty handle or an empty
// list. The result is null both without a world and with a world that has no runtime, so callers
// must test it.
SceneRuntime* CurrentRuntime() {
    World* world = World::CurrentOrNull();
    SceneRuntime* runtime = world ? SceneRuntime::For(*world) : nullptr;
    if (!runtime) Log::Error("SceneManager: this world has no SceneRuntime; make one at start");
    return runtime;
}

// Gives callers a finished operation with its error set, so a refused call returns the same type
// as an accepted one.
AsyncOperation Refused(const std::string& message) {
    auto state = std::make_shared<AsyncOperationState>();
    state->done = true;
    state->error = message;
    return AsyncOperation(std::move(state));
}

// Scans the runtime's loaded scenes in order; the first one of that name wins.
Scene* LoadedScene(const std::string& name) {
    World* world = World::CurrentOrNull();
    SceneRuntime* runtime = world ? SceneRuntime::For(*world) : nullptr;
    if (!runtime) return nullptr;
    for (Scene* scene : runtime->loadedScenes()) {
        if (scene->name() == name) return scene;
    }
    return nullptr;
}

}  // namespace

// Asks the world rather than the runtime's loaded list, which is why a handle can be valid while
// isLoaded() is still false. A default handle has an empty name and is never valid.
bool SceneHandle::IsValid() const {
    World* world = World::CurrentOrNull();
    return world && !name_.empty() && world->FindScene(name_) != nullptr;
}

bool SceneHandle::isLoaded() const {
    return get() != nullptr;
}

// Looked up afresh on each call because the handle stores only a name; a scene later loaded under
// the same name is found by an old handle.
Scene* SceneHandle::get() const {
    return LoadedScene(name_);
}

AsyncOperation SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    SceneRuntime* runtime = CurrentRuntime();
    return runtime ? runtime->Load(std::string(name), mode) : Refused("no scene runtime");
}

AsyncOperation SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    SceneRuntime* runtime = CurrentRuntime();
    return runtime ? runtime->LoadAsync(std::string(name), mode) : Refused("no scene runtime");
}

AsyncOperation SceneManager::UnloadSceneAsync(std::string_view name) {
    SceneRuntime* runtime = CurrentRuntime();
    return runtime ? runtime->UnloadAsync(std::string(name)) : Refused("no scene runtime");
}

// No lookup happens here: any name gives a handle, and one taken before the load starts becomes
// valid once the scene exists.
SceneHandle SceneManager::GetSceneByName(std::string_view name) {
    return SceneHandle(std::string(name));
}

SceneHandle SceneManager::GetActiveScene() {
    World* world = World::CurrentOrNull();
    Scene* scene = world ? world->activeScene() : nullptr;
    return scene ? SceneHandle(scene->name()) : SceneHandle();
}

// An object whose scene is still being built also gets an empty handle, because the scene must be
// loaded.
SceneHandle SceneManager::SceneOf(const GameObject* object) {
    if (!object || !object->scene() || !object->scene()->isLoaded()) return SceneHandle();
    return SceneHandle(object->scene()->name());
}

// A snapshot of names: loads and unloads after the call do not change the returned list.
std::vector<SceneHandle> SceneManager::loadedScenes() {
    std::vector<SceneHandle> handles;
    World* world = World::CurrentOrNull();
    SceneRuntime* runtime = world ? SceneRuntime::For(*world) : nullptr;
    if (!runtime) return handles;
    for (Scene* scene : runtime->loadedScenes()) handles.emplace_back(scene->name());
    return handles;
}

int SceneManager::sceneCount() {
    return static_cast<int>(loadedScenes().size());
}

}  // namespace lintas
