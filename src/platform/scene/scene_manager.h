// scene_manager.h - scene loads and unloads by name, in the engine's style, for game code.
// Depends on: scene_runtime.h. Every call goes to the SceneRuntime of World::Current(); with
// none the call is logged and does nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/scene/async_operation.h"
#include "platform/scene/scene_runtime.h"

namespace lintas {

// A scene looked up by name; it stays safe to hold after the scene is gone.
class SceneHandle {
public:
    SceneHandle() = default;
    explicit SceneHandle(std::string name) : name_(std::move(name)) {}

    [[nodiscard]] const std::string& name() const { return name_; }
    // A scene of that name exists in the world (loaded, or still being built).
    [[nodiscard]] bool IsValid() const;
    [[nodiscard]] bool isLoaded() const;
    // The loaded scene of that name; null when there is none.
    [[nodiscard]] Scene* get() const;

private:
    std::string name_;
};

class SceneManager {
public:
    // Takes effect at the next frame begin: a single load replaces every loaded scene.
    static AsyncOperation LoadScene(std::string_view name,
                                    LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperation LoadSceneAsync(std::string_view name,
                                         LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperation UnloadSceneAsync(std::string_view name);

    [[nodiscard]] static SceneHandle GetSceneByName(std::string_view name);
    [[nodiscard]] static SceneHandle GetActiveScene();
    // The scene that holds an object (empty name for a template or a null object).
    [[nodiscard]] static SceneHandle SceneOf(const GameObject* object);
    // Loaded scenes in load order.
    [[nodiscard]] static std::vector<SceneHandle> loadedScenes();
    [[nodiscard]] static int sceneCount();
};

}  // namespace lintas
