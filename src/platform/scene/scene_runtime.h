// scene_runtime.h - the scene loading machinery of one World: the queue of loads and unloads,
// the worker reads, the main-thread slices and the prefab templates.
// Depends on: core (world.h), scene_builder.h, scene_source.h, async_operation.h.
//
// The app (or a test) makes one next to its World, after it, so the runtime goes first;
// SceneManager's static calls reach the runtime of World::Current(). Work happens at frame begin,
// so objects integrated in a frame get Awake/OnEnable then and Start before that frame's first
// Update.
#pragma once

#include <chrono>
#include <deque>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/job_thread.h"
#include "platform/core/world.h"
#include "platform/scene/async_operation.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/scene_source.h"

namespace lintas {

enum class LoadSceneMode { Single, Additive };

// A raised slice budget, in force while it lives; it may outlive the runtime that gave it.
class SliceBudgetRaise {
public:
    SliceBudgetRaise() = default;  // raises nothing
    ~SliceBudgetRaise() { Release(); }
    SliceBudgetRaise(SliceBudgetRaise&& other) noexcept = default;  // the moved-from one is empty
    SliceBudgetRaise& operator=(SliceBudgetRaise&& other) noexcept;

private:
    friend class SceneRuntime;
    using Raises = std::multiset<std::chrono::microseconds>;
    SliceBudgetRaise(std::weak_ptr<Raises> raises, std::chrono::microseconds budget)
        : raises_(std::move(raises)), budget_(budget) {}
    void Release();

    std::weak_ptr<Raises> raises_;
    std::chrono::microseconds budget_{0};
};

class SceneRuntime final : public EngineSystem {
public:
    // Main-thread time a frame may spend making objects. Under 2 ms, so the one object that
    // runs past the deadline still ends the slice within 2 ms.
    static constexpr std::chrono::microseconds kDefaultSliceBudget{1800};
    // While the screen is covered (a fade to black, a loading screen) nobody sees a long
    // frame: half a 60 Hz frame builds a terrain chunk in two or three frames.
    static constexpr std::chrono::microseconds kCoveredSliceBudget{8000};

    explicit SceneRuntime(World& world);
    ~SceneRuntime() override;
    SceneRuntime(const SceneRuntime&) = delete;
    SceneRuntime& operator=(const SceneRuntime&) = delete;

    // The runtime of that world; null when none was made.
    [[nodiscard]] static SceneRuntime* For(const World& world);

    // Reads and parses on a worker, which then makes the assets the scene names (those whose
    // loaders may run on any thread), builds in slices, integrates when all is in place.
    AsyncOperation LoadAsync(const std::string& name, LoadSceneMode mode);
    // Reads and builds now; the scene joins at the next frame begin, as a load takes effect.
    AsyncOperation Load(const std::string& name, LoadSceneMode mode);
    // Reads on a worker from now on, as LoadAsync, but builds the whole scene at the next
    // frame begin (waiting for the read there): the game's first scene, read while the window
    // and the GPU are being set up, and shown in full in the first frame.
    AsyncOperation LoadByNextFrame(const std::string& name, LoadSceneMode mode);
    // Starts reading a scene that is about to be asked for (behind a loading screen's wait);
    // the next LoadAsync of that name takes the read from here instead of starting its own.
    // Nothing when the world has no runtime; a read nobody takes goes at the next single load.
    static void Prefetch(const World& world, const std::string& name);
    AsyncOperation UnloadAsync(const std::string& name);

    // The dormant template of a prefab, built once per run and shared; null (logged) when the
    // prefab cannot be read. Clone it with Object::Instantiate.
    [[nodiscard]] GameObject* Template(const std::string& prefab);
    // As Template, throwing LoadFailure with the precise place instead of logging.
    [[nodiscard]] GameObject* TemplateOrThrow(const std::string& prefab);

    // Scenes loaded through any means, in load order; the template holder is never listed.
    [[nodiscard]] std::vector<Scene*> loadedScenes() const;
    // Whether a load of the scene `name` waits in the queue, not yet integrated.
    [[nodiscard]] bool IsLoading(std::string_view name) const;

    // Tests use 0 to make one object per frame, which keeps progress deterministic.
    void SetSliceBudget(std::chrono::microseconds budget) { budget_ = budget; }
    // Headless runs on the fixed clock: every load finishes at the first frame begin after
    // it was asked for, waiting for the worker, so a run's frames never depend on how fast
    // the machine reads and builds. Two runs with the same inputs then stay the same.
    void SetFinishLoadsEachFrame(bool on) { finishLoadsEachFrame_ = on; }
    // Tests of sliced loading: each frame takes `steps` steps of the build (an object made or
    // its fields set) in place of the time budget, waits for the worker, integrates in a frame
    // of its own and finishes one operation at most, so how many frames a load spreads over
    // does not depend on the machine's speed or load. 0 goes back to the time budget.
    void SetStepsPerFrame(size_t steps) { stepsPerFrame_ = steps; }
    // The budget a frame gets: the largest raise alive, or the one set above when it is more.
    [[nodiscard]] std::chrono::microseconds sliceBudget() const;
    // Raises the budget of the world's runtime while the returned raise lives, so a routine
    // gives it back however it ends. Raises nothing when the world has no runtime.
    [[nodiscard]] static SliceBudgetRaise RaiseSliceBudget(const World& world,
                                                           std::chrono::microseconds budget);

    int order() const override { return -1000; }
    void FrameBegin() override;

private:
    struct Operation;
    using Clock = SceneBuilder::Clock;

    AsyncOperation Enqueue(std::unique_ptr<Operation> operation);
    // The plan of `name` as the loader's worker reads it (and makes the assets it names).
    std::future<PlanResult> StartReading(const std::string& name);
    // Hands a finished operation to the worker, which frees its plan.
    void Retire(std::unique_ptr<Operation> op);
    // One step of the front operation; false when it must wait for a later frame.
    bool AdvanceFront(Clock::time_point deadline);
    bool AdvanceLoad(Operation& op, Clock::time_point deadline);
    void StartBuilding(Operation& op, PlanResult result);
    // Waits for the read and builds all of it now.
    void BuildWhole(Operation& op);
    void Integrate(Operation& op);
    void Unload(Operation& op);
    Scene& Unstage(Scene& staging, const std::string& name);
    void Fail(Operation& op, const LoadError& error);
    void Fail(Operation& op, const std::string& message);
    TemplateSource Templates();

    World& world_;
    std::chrono::microseconds budget_ = kDefaultSliceBudget;
    bool finishLoadsEachFrame_ = false;
    size_t stepsPerFrame_ = 0;
    std::shared_ptr<SliceBudgetRaise::Raises> raises_ =
        std::make_shared<SliceBudgetRaise::Raises>();
    std::deque<std::unique_ptr<Operation>> queue_;
    std::unordered_map<std::string, std::future<PlanResult>> prefetched_;
    JobThread loader_;  // after the queue: joins before the operations it may touch go
    int stagingCount_ = 0;
    Scene* templateScene_ = nullptr;
    std::unordered_map<std::string, Ref<GameObject>> templates_;
};

}  // namespace lintas
