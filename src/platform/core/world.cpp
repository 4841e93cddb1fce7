// The frame loop, the clock, engine systems, Time and the current-world pointer.
#include "platform/core/world.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/frame_profile.h"
#include "platform/core/log.h"
#include "platform/core/world_impl.h"

namespace lintas {
namespace {
World* gCurrent = nullptr;
}  // namespace

World::World() : impl_(std::make_unique<Impl>()), previous_(gCurrent) {
    gCurrent = this;
}

World::~World() {
    World* outer = gCurrent;
    gCurrent = this;  // OnDisable/OnDestroy of the teardown may ask for the current world
    for (auto& scene : scenes_) {
        std::vector<GameObject*> roots = scene->roots_;
        for (GameObject* root : roots) DestroyTree(*root);
    }
    while (!objects_.empty()) DestroyTree(*objects_.back());
    for (auto& entry : impl_->routines)
        for (Routine::Handle h : entry->stack) h.destroy();
    gCurrent = outer == this ? previous_ : outer;
}

World& World::Current() {
    if (!gCurrent) {
        Log::Error("No World exists: create one (or a WorldScope) before making objects");
        std::abort();
    }
    return *gCurrent;
}

World* World::CurrentOrNull() {
    return gCurrent;
}

WorldScope::WorldScope(World& world) : previous_(gCurrent) {
    gCurrent = &world;
}
WorldScope::~WorldScope() {
    gCurrent = previous_;
}

void World::AddSystem(EngineSystem& system) {
    auto& list = impl_->systems;
    if (std::find(list.begin(), list.end(), &system) != list.end()) return;
    auto at =
        std::upper_bound(list.begin(), list.end(), &system,
                         [](EngineSystem* a, EngineSystem* b) { return a->order() < b->order(); });
    list.insert(at, &system);
}

void World::RemoveSystem(EngineSystem& system) {
    auto& list = impl_->systems;
    list.erase(std::remove(list.begin(), list.end(), &system), list.end());
}

namespace {
template <class F>
void ForEachSystem(const std::vector<EngineSystem*>& systems, F&& call) {
    std::vector<EngineSystem*> copy = systems;  // a system may add or remove others
    for (EngineSystem* s : copy) call(*s);
}
}  // namespace

// One frame. This is the order every component and engine system can rely on:
//
//   1. frame begin            systems: input devices are read
//   2. time advances          deltaTime = unscaled frame time x timeScale
//   3. pending Start          components enabled since the last pass, once each
//   4. fixed steps            0..N steps of fixedDeltaTime from an accumulator, at most
//                             kMaxFixedTimePerFrame of game time a frame; each step runs
//                             the components' FixedUpdate, then the systems' FixedStep
//                             (physics simulates and delivers OnTriggerEnter/Stay/Exit),
//                             then Start for components enabled during the step
//   5. pending Start          for components enabled during the fixed steps
//   6. Update
//   7. delayed calls          Invoke / InvokeRepeating that are due
//   8. frame routines         those waiting for a frame, seconds or a condition
//   9. LateUpdate
//  10. systems late update, then render
//  11. end-of-frame routines
//  12. destruction            Destroy() calls of this frame and delayed ones now due;
//                             scenes being unloaded go with their objects
//  13. frame end              systems
//
// Awake and OnEnable never wait for the loop: they run when a component is added to an
// active object, when an object becomes active, or when its scene is integrated. Start runs
// once, before the component's first FixedUpdate or Update. Components enabled during a pass
// join the next pass of that hook, and every pass walks a list that tolerates removal.
void World::Step(float unscaledDelta) {
    if (impl_->stepping) {
        Log::Error("World::Step was called from inside a frame; the call is ignored");
        return;
    }
    impl_->stepping = true;
    WorldScope scope(*this);
    Clock& c = clock_;
    c.frameCount++;
    ForEachSystem(impl_->systems, [](EngineSystem& s) { s.FrameBegin(); });

    unscaledDelta = std::max(0.f, unscaledDelta);
    c.unscaledDeltaTime = unscaledDelta;
    c.deltaTime = unscaledDelta * c.timeScale;
    c.unscaledTime += unscaledDelta;
    c.time += c.deltaTime;

    {
        ProfileScope starts(FramePart::kGameUpdate);
        RunPendingStarts();
    }
    RunFixedSteps();
    {
        ProfileScope update(FramePart::kGameUpdate);
        RunPendingStarts();
        impl_->update.Run([](Component& comp) { comp.Update(); });
        RunInvokes();
        ResumeRoutines(false);
        impl_->lateUpdate.Run([](Component& comp) { comp.LateUpdate(); });
        ForEachSystem(impl_->systems, [](EngineSystem& s) { s.LateUpdate(); });
    }
    ForEachSystem(impl_->systems, [](EngineSystem& s) { s.Render(); });
    {
        ProfileScope endOfFrame(FramePart::kGameUpdate);
        impl_->inEndOfFrame = true;
        ResumeRoutines(true);
        impl_->inEndOfFrame = false;
        FlushDestroyed();
    }
    ForEachSystem(impl_->systems, [](EngineSystem& s) { s.FrameEnd(); });
    impl_->stepping = false;
}

void World::RunFixedSteps() {
    Clock& c = clock_;
    const double step = c.fixedDeltaTime;
    const int maxSteps = std::max(1, static_cast<int>(kMaxFixedTimePerFrame / step + kTimeSlack));
    c.accumulator += c.deltaTime;
    int steps = 0;
    while (c.accumulator + kTimeSlack >= step && steps < maxSteps) {
        c.accumulator -= step;
        c.fixedTime += step;
        c.inFixedStep = true;
        {
            ProfileScope update(FramePart::kGameUpdate);
            impl_->fixedUpdate.Run([](Component& comp) { comp.FixedUpdate(); });
        }
        ForEachSystem(impl_->systems, [](EngineSystem& s) { s.FixedStep(); });
        c.inFixedStep = false;
        RunPendingStarts();
        ++steps;
    }
    // Capped: drop the backlog rather than spiral.
    if (c.accumulator >= step) c.accumulator = std::fmod(c.accumulator, step);
    if (c.accumulator < 0.0) c.accumulator = 0.0;
}

void World::RunFor(float seconds) {
    double end = clock_.time + seconds;
    while (clock_.time + kTimeSlack < end) Step();
}

// ---- Time -------------------------------------------------------------------------------

namespace {
const World::Clock* ClockOrNull() {
    World* w = World::CurrentOrNull();
    return w ? &w->clock() : nullptr;
}
}  // namespace

float Time::deltaTime() {
    auto* c = ClockOrNull();
    if (!c) return 0.f;
    return c->inFixedStep ? c->fixedDeltaTime : c->deltaTime;
}
float Time::unscaledDeltaTime() {
    auto* c = ClockOrNull();
    return c ? c->unscaledDeltaTime : 0.f;
}
float Time::fixedDeltaTime() {
    auto* c = ClockOrNull();
    return c ? c->fixedDeltaTime : 0.02f;
}
void Time::SetFixedDeltaTime(float seconds) {
    if (seconds <= 0.f) {
        Log::Warning(fmt::format("Fixed time step must be above 0, not {}", seconds));
        return;
    }
    World::Current().clock().fixedDeltaTime = seconds;
}
float Time::time() {
    return static_cast<float>(timeAsDouble());
}
double Time::timeAsDouble() {
    auto* c = ClockOrNull();
    if (!c) return 0.0;
    return c->inFixedStep ? c->fixedTime : c->time;
}
float Time::unscaledTime() {
    auto* c = ClockOrNull();
    return c ? static_cast<float>(c->unscaledTime) : 0.f;
}
float Time::fixedTime() {
    auto* c = ClockOrNull();
    return c ? static_cast<float>(c->fixedTime) : 0.f;
}
int Time::frameCount() {
    auto* c = ClockOrNull();
    return c ? c->frameCount : 0;
}
float Time::timeScale() {
    auto* c = ClockOrNull();
    return c ? c->timeScale : 1.f;
}
void Time::SetTimeScale(float scale) {
    World::Current().clock().timeScale = std::max(0.f, scale);
}
int Time::targetFrameRate() {
    auto* c = ClockOrNull();
    return c ? c->targetFrameRate : -1;
}
void Time::SetTargetFrameRate(int fps) {
    World::Current().clock().targetFrameRate = fps;
}
bool Time::inFixedTimeStep() {
    auto* c = ClockOrNull();
    return c && c->inFixedStep;
}

}  // namespace lintas
