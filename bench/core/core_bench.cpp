// Frame cost of the core loop: updates dispatched to many components, many waiting frame
// routines resumed, and find by tag against a growing number of untagged objects.
#include <benchmark/benchmark.h>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace lintas {
namespace {

struct Spinner : Component {
    float angle = 0.f;
    void Update() override { angle += Time::deltaTime(); }
};

struct Waiter : Component {
    int resumes = 0;
    Routine Loop() {
        for (;;) {
            ++resumes;
            co_await NextFrame{};
        }
    }
};

// Objects that never update must not cost a frame anything either.
struct Idle : Component {};

void BM_StepWithUpdatingComponents(benchmark::State& state) {
    World world;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* go = GameObject::Create("Spinner");
        go->AddComponent<Spinner>();
        go->AddComponent<Idle>();
    }
    world.Step();  // Start runs once, outside the measurement
    for (auto _ : state) world.Step();
    state.counters["components"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_StepWithUpdatingComponents)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_StepWithWaitingRoutines(benchmark::State& state) {
    World world;
    for (int i = 0; i < state.range(0); ++i) {
        auto* w = GameObject::Create("Waiter")->AddComponent<Waiter>();
        w->StartCoroutine(w->Loop());
    }
    world.Step();
    for (auto _ : state) world.Step();
    state.counters["routines"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_StepWithWaitingRoutines)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_FindWithTag(benchmark::State& state) {
    World world;
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("Scenery");
    for (int i = 0; i < 8; ++i) GameObject::Create("Stop")->SetTag("Penumpang");
    GameObject::Create("Bus")->SetTag("Player");
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameObject::FindWithTag("Player"));
        benchmark::DoNotOptimize(GameObject::FindGameObjectsWithTag("Penumpang"));
    }
    state.counters["untagged"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FindWithTag)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace lintas
