// scene_runtime.cpp - the load queue. Operations finish in the order they were asked for:
// reads run in parallel on workers, but only the front operation builds or integrates, so
// scenes join the world in request order and share one time budget a frame.
#include "platform/scene/scene_runtime.h"

#include <algorithm>

#include "platform/core/frame_profile.h"
#include "platform/core/log.h"
#include "platform/scene/asset_prefetch.h"

namespace lintas {
namespace {

constexpr const char* kTemplateSceneName = "(templates)";
// Share of the progress bar that reading takes; building fills the rest up to 1.
constexpr float kReadShare = 0.1f;
constexpr float kBuildShare = 0.85f;

std::vector<std::pair<const World*, SceneRuntime*>>& Runtimes() {
    static std::vector<std::pair<const World*, SceneRuntime*>> runtimes;
    return runtimes;
}

}  // namespace

struct SceneRuntime::Operation {
    enum class Kind { Load, Unload } kind = Kind::Load;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::shared_ptr<AsyncOperationState> state = std::make_shared<AsyncOperationState>();
    std::future<PlanResult> reading;  // valid while the worker reads
    std::unique_ptr<SceneBuilder> builder;
    Scene* scene = nullptr;  // the dormant scene being built
    bool whole = false;      // built and integrated in one frame, however long it takes
};

SceneRuntime::SceneRuntime(World& world) : world_(world) {
    templateScene_ = &world_.CreateScene(kTemplateSceneName, /*loadLater=*/true);
    world_.AddSystem(*this);
    Runtimes().emplace_back(&world_, this);
}

void SceneRuntime::Retire(std::unique_ptr<Operation> op) {
    // Moved into the job, so the worker holds the only reference: a copy kept here until
    // this returns could outlive the job, and the plan would be freed here after all.
    loader_.Post([finished = std::shared_ptr<Operation>(std::move(op))] {});
}

SceneRuntime::~SceneRuntime() {
    auto& runtimes = Runtimes();
    runtimes.erase(std::remove(runtimes.begin(), runtimes.end(),
                               std::pair<const World*, SceneRuntime*>(&world_, this)),
                   runtimes.end());
    world_.RemoveSystem(*this);
}

SceneRuntime* SceneRuntime::For(const World& world) {
    for (auto& [owner, runtime] : Runtimes()) {
        if (owner == &world) return runtime;
    }
    return nullptr;
}

AsyncOperation SceneRuntime::Enqueue(std::unique_ptr<Operation> operation) {
    AsyncOperation handle(operation->state);
    queue_.push_back(std::move(operation));
    return handle;
}

std::future<PlanResult> SceneRuntime::StartReading(const std::string& name) {
    auto promise = std::make_shared<std::promise<PlanResult>>();
    std::future<PlanResult> reading = promise->get_future();
    // The worker also makes the assets the plan names, so the build only looks them up.
    loader_.Post([promise, name, prefetch = AssetPrefetch::ForRegisteredClasses()] {
        PlanResult result = ReadScenePlan(name);
        if (result.plan) prefetch.Fetch(*result.plan);
        promise->set_value(std::move(result));
    });
    return reading;
}

void SceneRuntime::Prefetch(const World& world, const std::string& name) {
    SceneRuntime* runtime = For(world);
    if (!runtime || runtime->prefetched_.contains(name)) return;
    runtime->prefetched_.emplace(name, runtime->StartReading(name));
}

AsyncOperation SceneRuntime::LoadAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_unique<Operation>();
    op->name = name;
    op->mode = mode;
    if (auto read = prefetched_.find(name); read != prefetched_.end()) {
        op->reading = std::move(read->second);
        prefetched_.erase(read);
    } else {
        op->reading = StartReading(name);
    }
    return Enqueue(std::move(op));
}

AsyncOperation SceneRuntime::LoadByNextFrame(const std::string& name, LoadSceneMode mode) {
    AsyncOperation handle = LoadAsync(name, mode);
    queue_.back()->whole = true;
    return handle;
}

AsyncOperation SceneRuntime::Load(const std::string& name, LoadSceneMode mode) {
    // Scenes are built in the order they were asked for: a start scene still being read is
    // built first (a script may ask for another scene before the first frame).
    for (const auto& queued : queue_)
        if (queued->whole && queued->reading.valid()) BuildWhole(*queued);
    auto op = std::make_unique<Operation>();
    op->name = name;
    op->mode = mode;
    StartBuilding(*op, ReadScenePlan(name));
    if (op->builder) {
        op->builder->Finish();
        if (op->builder->failed()) Fail(*op, *op->builder->error());
    }
    if (op->state->done) return AsyncOperation(op->state);  // failed: nothing to queue
    op->state->progress = kReadShare + kBuildShare;
    return Enqueue(std::move(op));
}

AsyncOperation SceneRuntime::UnloadAsync(const std::string& name) {
    auto op = std::make_unique<Operation>();
    op->kind = Operation::Kind::Unload;
    op->name = name;
    return Enqueue(std::move(op));
}

void SliceBudgetRaise::Release() {
    std::shared_ptr<Raises> raises = raises_.lock();
    raises_.reset();
    if (!raises) return;
    if (auto it = raises->find(budget_); it != raises->end()) raises->erase(it);
}

SliceBudgetRaise& SliceBudgetRaise::operator=(SliceBudgetRaise&& other) noexcept {
    if (this != &other) {
        Release();
        raises_ = std::move(other.raises_);
        budget_ = other.budget_;
    }
    return *this;
}

std::chrono::microseconds SceneRuntime::sliceBudget() const {
    return raises_->empty() ? budget_ : std::max(budget_, *raises_->rbegin());
}

SliceBudgetRaise SceneRuntime::RaiseSliceBudget(const World& world,
                                                std::chrono::microseconds budget) {
    SceneRuntime* runtime = For(world);
    if (!runtime) return {};
    runtime->raises_->insert(budget);
    return SliceBudgetRaise(runtime->raises_, budget);
}

void SceneRuntime::FrameBegin() {
    ProfileScope profile(FramePart::kSceneBuild);
    Clock::time_point sliceStart = Clock::now();
    Clock::time_point deadline = finishLoadsEachFrame_ || stepsPerFrame_ > 0
                                     ? Clock::time_point::max()
                                     : sliceStart + sliceBudget();
    while (!queue_.empty() && AdvanceFront(deadline)) {
        Retire(std::move(queue_.front()));
        queue_.pop_front();
        if (Clock::now() >= deadline || stepsPerFrame_ > 0) break;
    }
}

bool SceneRuntime::AdvanceFront(Clock::time_point deadline) {
    Operation& op = *queue_.front();
    if (op.kind == Operation::Kind::Unload) {
        Unload(op);
        return true;
    }
    return AdvanceLoad(op, deadline);
}

bool SceneRuntime::AdvanceLoad(Operation& op, Clock::time_point deadline) {
    if (op.state->done) return true;
    const bool whole = finishLoadsEachFrame_ || op.whole;
    if (whole) deadline = Clock::time_point::max();
    if (op.reading.valid()) {
        if (whole || stepsPerFrame_ > 0) op.reading.wait();
        if (op.reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return false;
        }
        StartBuilding(op, op.reading.get());
        if (op.state->done) return true;
    }
    bool builtNow = false;
    if (op.builder && op.builder->progress() < 1.f) {
        const bool counted = stepsPerFrame_ > 0 && !whole;
        bool finished = counted ? op.builder->Advance(stepsPerFrame_) : op.builder->Advance(deadline);
        op.state->progress = kReadShare + kBuildShare * op.builder->progress();
        if (!finished) return false;
        if (op.builder->failed()) {
            Fail(op, *op.builder->error());
            return true;
        }
        builtNow = true;
    }
    // Integration runs every Awake at once, and the next physics step places every collider
    // the scene brings: a big chunk's share is most of a frame, so it gets one of its own
    // instead of what a building slice left.
    if (builtNow && !whole) return false;
    Integrate(op);
    return true;
}

void SceneRuntime::BuildWhole(Operation& op) {
    StartBuilding(op, op.reading.get());
    if (!op.builder) return;
    op.builder->Finish();
    if (op.builder->failed()) Fail(op, *op.builder->error());
}

void SceneRuntime::StartBuilding(Operation& op, PlanResult result) {
    if (result.error) {
        Fail(op, *result.error);
        return;
    }
    op.state->progress = kReadShare;
    // References are bound as paths that start with the scene's name, so a scene built while
    // another of the same name exists is staged under a name of its own.
    std::string staging = world_.FindScene(op.name)
                              ? "(loading " + std::to_string(++stagingCount_) + ") " + op.name
                              : op.name;
    op.scene = &world_.CreateScene(staging, /*loadLater=*/true);
    op.builder =
        std::make_unique<SceneBuilder>(std::move(result.plan), world_, *op.scene, Templates());
}

void SceneRuntime::Integrate(Operation& op) {
    if (op.mode == LoadSceneMode::Single) {
        // Reads for the scene that is going: its successor asks for its own. The worker
        // frees them, as it frees finished operations.
        auto gone = std::make_shared<decltype(prefetched_)>(std::move(prefetched_));
        prefetched_.clear();
        loader_.Post([gone = std::move(gone)] {});
        for (Scene* scene : loadedScenes()) world_.UnloadScene(*scene);
    }
    if (op.scene->name() != op.name) op.scene = &Unstage(*op.scene, op.name);
    world_.IntegrateScene(*op.scene);
    if (op.mode == LoadSceneMode::Single) world_.SetActiveScene(*op.scene);
    op.state->progress = 1.f;
    op.state->done = true;
}

Scene& SceneRuntime::Unstage(Scene& staging, const std::string& name) {
    Scene& scene = world_.CreateScene(name, /*loadLater=*/true);
    std::vector<GameObject*> roots = staging.rootGameObjects();
    for (GameObject* root : roots) world_.MoveGameObjectToScene(*root, scene);
    world_.UnloadScene(staging);
    return scene;
}

void SceneRuntime::Unload(Operation& op) {
    for (Scene* scene : loadedScenes()) {
        if (scene->name() != op.name) continue;
        world_.UnloadScene(*scene);
        op.state->progress = 1.f;
        op.state->done = true;
        return;
    }
    Fail(op, "Scene \"" + op.name + "\" cannot be unloaded: it is not loaded");
}

void SceneRuntime::Fail(Operation& op, const LoadError& error) {
    Fail(op, "Scene \"" + op.name + "\" failed to load: " + error.ToString());
}

void SceneRuntime::Fail(Operation& op, const std::string& message) {
    Log::Error(message);
    // Only dormant objects exist; they go with their scene at the end of the frame.
    if (op.scene) world_.UnloadScene(*op.scene);
    op.scene = nullptr;
    op.builder.reset();
    op.state->error = message;
    op.state->done = true;
}

std::vector<Scene*> SceneRuntime::loadedScenes() const {
    std::vector<Scene*> loaded;
    for (Scene* scene : world_.scenes()) {
        if (scene->isLoaded() && scene != templateScene_) loaded.push_back(scene);
    }
    return loaded;
}

bool SceneRuntime::IsLoading(std::string_view name) const {
    return std::any_of(queue_.begin(), queue_.end(), [name](const auto& op) {
        return op->kind == Operation::Kind::Load && !op->state->done && op->name == name;
    });
}

TemplateSource SceneRuntime::Templates() {
    return [this](const std::string& prefab) { return TemplateOrThrow(prefab); };
}

GameObject* SceneRuntime::Template(const std::string& prefab) {
    try {
        return TemplateOrThrow(prefab);
    } catch (const LoadFailure& failure) {
        Log::Error("Prefab \"" + prefab + "\" failed to load: " + failure.error.ToString());
        return nullptr;
    }
}

GameObject* SceneRuntime::TemplateOrThrow(const std::string& prefab) {
    if (auto it = templates_.find(prefab); it != templates_.end() && it->second) {
        return it->second.get();
    }
    PlanResult plan = ReadPrefabPlan(prefab);
    if (plan.error) throw LoadFailure{*plan.error};
    // Each template sits under a holder named after its prefab, so two prefabs whose roots
    // share a name still have paths of their own.
    GameObject* holder = world_.CreateGameObject(prefab, templateScene_);
    SceneBuilder builder(std::move(plan.plan), world_, *templateScene_, Templates(),
                         &holder->transform());
    // The root is known before its fields are set, so a prefab may name itself as a template.
    builder.CreateAllObjects();
    templates_[prefab] = builder.objects().front();
    builder.Finish();
    if (builder.failed()) {
        templates_.erase(prefab);
        Object::Destroy(holder);
        throw LoadFailure{*builder.error()};
    }
    return templates_[prefab].get();
}

}  // namespace lintas
