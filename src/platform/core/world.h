// World: owns scenes and their objects, the clock and the engine systems, and runs one frame
// per Step() in the order written beside the loop in world.cpp. Time reads the current
// world's clock. Tests make a fresh World each; World::Current() is the most recently made
// one still alive, or the one a WorldScope selects. Depends on object.h and routine.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace lintas {

class World;

// A set of root objects loaded together. Objects created in a scene that is not yet loaded
// stay dormant (no Awake, no updates, not found) until World::IntegrateScene, so a loader
// can build a scene across several frames.
class Scene {
public:
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    // Unloading was asked; the scene and its objects go at the end of the frame.
    bool isUnloading() const { return unloading_; }
    const std::vector<GameObject*>& rootGameObjects() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    // A root object by name; null if none.
    GameObject* FindRoot(std::string_view name) const;

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    std::string name_;
    bool loaded_ = false;
    bool unloading_ = false;
    std::vector<GameObject*> roots_;
};

// Hooks through which engine modules join the loop. Lower order runs first within a hook.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual int order() const { return 0; }
    virtual void FrameBegin() {}
    // After the components' FixedUpdate of each fixed step: physics simulates here and
    // delivers trigger events.
    virtual void FixedStep() {}
    virtual void LateUpdate() {}
    virtual void Render() {}
    virtual void FrameEnd() {}
};

class Time {
public:
    // Frame time in game (scaled) seconds; the fixed step inside FixedUpdate.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    // Game time at the start of this frame (of this fixed step inside FixedUpdate).
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float fixedTime();
    static int frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
    // Frames per second the app paces a windowed run to; -1 is as fast as it can.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool inFixedTimeStep();
};

class World {
public:
    // The frame time of the fixed headless clock.
    static constexpr float kHeadlessFrameTime = 1.f / 60.f;
    // Physics never runs more than this much game time in one frame.
    static constexpr float kMaxFixedTimePerFrame = 0.1f;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world objects are created in. Fatal (logged) when there is none.
    static World& Current();
    static World* CurrentOrNull();

    // One frame of the fixed headless clock, or of `unscaledDelta` seconds.
    void Step() { Step(kHeadlessFrameTime); }
    void Step(float unscaledDelta);
    // Frames until `seconds` of game time have passed.
    void RunFor(float seconds);

    // ---- scenes ----
    // An empty scene, appended to the load order. Not loaded until IntegrateScene when
    // `loadLater`, so a loader can fill it over several frames.
    Scene& CreateScene(std::string_view name, bool loadLater = false);
    // Marks the scene loaded and awakens its objects: Awake and OnEnable now, Start before
    // their first Update.
    void IntegrateScene(Scene& scene);
    // Destroys the scene's objects and drops the scene at the end of this frame.
    void UnloadScene(Scene& scene);
    // Scenes in load order, unloading ones excluded.
    std::vector<Scene*> scenes() const;
    Scene* FindScene(std::string_view name) const;
    Scene* activeScene() const { return activeScene_; }
    void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
    // Moves a root object (with its children) to another scene.
    void MoveGameObjectToScene(GameObject& object, Scene& scene);

    // ---- objects ----
    GameObject* CreateGameObject(std::string_view name = "GameObject", Scene* scene = nullptr);
    std::size_t objectCount() const { return objects_.size(); }
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    GameObject* Find(std::string_view nameOrPath) const;
    // Every object of a class, active ones only unless includeInactive.
    std::vector<Component*> FindComponentsOfType(const TypeInfo& type,
                                                 bool includeInactive = false) const;

    // ---- systems ----
    void AddSystem(EngineSystem& system);
    void RemoveSystem(EngineSystem& system);

    // ---- clock ----
    struct Clock {
        double time = 0.0, unscaledTime = 0.0, fixedTime = 0.0;
        float deltaTime = 0.f, unscaledDeltaTime = 0.f;
        float fixedDeltaTime = 0.02f;
        float timeScale = 1.f;
        int frameCount = 0;
        int targetFrameRate = -1;
        bool inFixedStep = false;
        double accumulator = 0.0;
    };
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }

private:
    friend class Object;
    friend class Component;
    friend class GameObject;
    friend class Transform;
    friend class WorldScope;
    struct HookList;
    struct RoutineEntry;
    struct InvokeEntry;
    struct Impl;

    // Lifecycle
    bool CanAwaken(const GameObject& object) const;
    void OnComponentAttached(Component& c);
    void RefreshActive(GameObject& object);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void Subscribe(Component& c);
    void Unsubscribe(Component& c);
    void RunPendingStarts();
    void RunFixedSteps();

    // Destruction
    void QueueDestroy(Object& object, float delay);
    void DestroyNow(Object& object);
    void DestroyTree(GameObject& root);
    void DestroyComponentNow(Component& c);
    void DisableTree(GameObject& object);
    void ForgetObject(GameObject& object);
    void FlushDestroyed();

    // Objects and tags
    void Register(GameObject& object, Scene* scene);
    void IndexTag(GameObject& object, const std::string& oldTag);
    void SetRoot(GameObject& object, bool isRoot);
    GameObject* CloneTree(const GameObject& original, Transform* parent, CloneMap& map);
    GameObject* Clone(const GameObject& original, Transform* parent, const Vector3* position,
                      const Quaternion* rotation);
    void AwakenTree(GameObject& object);
    void SettleActive(GameObject& object);
    void SetSceneOfTree(GameObject& object, Scene* scene);

    // Routines and delayed calls
    RoutineHandle StartRoutine(Component& owner, std::string name, Routine routine);
    void StopRoutines(Component& owner, const std::string* name, std::uint64_t id);
    void AdvanceRoutine(RoutineEntry& entry);
    void FinishRoutine(RoutineEntry& entry);
    void ResumeRoutines(bool endOfFrame);
    void AddInvoke(Component& owner, std::string_view op, float delay, float period);
    void CancelInvokes(Component& owner, const std::string* op);
    bool HasInvoke(const Component& owner, const std::string* op) const;
    void RunInvokes();

    std::unique_ptr<Impl> impl_;
    Clock clock_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> objects_;
    World* previous_ = nullptr;
};

// Makes a world current for its lifetime.
class WorldScope {
public:
    explicit WorldScope(World& world);
    ~WorldScope();
    WorldScope(const WorldScope&) = delete;
    WorldScope& operator=(const WorldScope&) = delete;

private:
    World* previous_;
};

}  // namespace lintas
