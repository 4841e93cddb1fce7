// Traffic on the generated map: the driving scene on "High" at the start of Jakarta -
// Bandung (Terrain2), with an extra many-lane spawner over the road so that 200 traffic cars
// are out around the player. Measured: whole headless frames (game, traffic, physics, render
// submission to the headless device), the physics step alone, one refill pass of every
// spawner, and the frame in which every spawner of the scene starts (its initial fill).
// Depends on the app's Runtime and the generated content; figures are printed as counters.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "app/app.h"
#include "app/runtime.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/scene_manager.h"
#include "traffic/car_ai_controller.h"
#include "traffic/recycler_manager.h"
#include "traffic/traffic_manager.h"

namespace lintas {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, static_cast<size_t>(p / 100.0 * v.size()))];
}

std::vector<TrafficManager*> Spawners(World& world) {
    std::vector<TrafficManager*> out;
    for (Component* c : world.FindComponentsOfType(TypeOf<TrafficManager>()))
        out.push_back(static_cast<TrafficManager*>(c));
    return out;
}

// Traffic cars handed out by the active pools, the effects not counted.
int CarsOut() {
    RecyclerManager* pools = RecyclerManager::Instance();
    if (!pools) return 0;
    int out = 0;
    for (RecycleBin& bin : pools->Pools)
        if (bin.label.rfind("Car", 0) == 0) out += bin.ObjectCount() - static_cast<int>(bin.PooledObjects.size());
    return out;
}

// Into the trip on High, then a spawner of twenty-four lanes (the road's two and more on the
// ground beside it) over the first one's path.
void StartTrip(Runtime& runtime) {
    LoadStartScene();
    for (int i = 0; i < 30; ++i) runtime.Step();
    PlayerPrefs::SetString("KotaAsal", "Jakarta");
    PlayerPrefs::SetString("KotaTujuan", "Bandung");
    PlayerPrefs::SetString("Traffic", "High");
    SceneManager::LoadScene("Play");
    // Until the first terrain is in and its spawners have filled the road.
    std::vector<TrafficManager*> spawners;
    for (int i = 0; i < 6000 && spawners.empty(); ++i) {
        runtime.Step();
        spawners = Spawners(runtime.world());
    }
    for (int i = 0; i < 120; ++i) runtime.Step();
    if (spawners.empty()) return;
    TrafficManager& road = *spawners.front();
    GameObject* wide = GameObject::Create("JalurLebar", road.gameObject().scene());
    wide->SetActive(false);
    auto* many = wide->AddComponent<TrafficManager>();
    many->numberOfWays = 24;
    many->lineSpacing = road.lineSpacing;
    many->direction = road.direction;
    many->pathPointTransform = road.pathPointTransform;
    wide->SetActive(true);
    for (int i = 0; i < 240; ++i) runtime.Step();
}

void BM_TrafficFrame(benchmark::State& state) {
    Log::SetEcho(false);
    const auto data = std::filesystem::temp_directory_path() / ("lintas-bench-traffic-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    {
        RuntimeConfig config;
        config.data = data;
        Runtime runtime(config);
        StartTrip(runtime);
        World& world = runtime.world();
        std::vector<double> frames, physics, refills;
        int least = 1 << 30, most = 0;
        for (auto _ : state) {
            const auto t0 = Clock::now();
            runtime.Step();
            frames.push_back(Ms(Clock::now() - t0));
            const int out = CarsOut();
            least = std::min(least, out);
            most = std::max(most, out);
        }
        PhysicsSystem* system = PhysicsSystem::Of(world);
        for (int i = 0; i < 200 && system; ++i) {
            const auto t0 = Clock::now();
            system->FixedStep();
            physics.push_back(Ms(Clock::now() - t0));
        }
        const std::vector<TrafficManager*> spawners = Spawners(world);
        for (int i = 0; i < 100; ++i) {
            const auto t0 = Clock::now();
            for (TrafficManager* s : spawners) s->SpawnTraffic();
            refills.push_back(Ms(Clock::now() - t0));
            runtime.Step();
        }
        // Every car back in its pool, then fresh copies of the spawners start in one frame:
        // their initial fills, all the pools' cars handed out at once.
        for (TrafficManager* s : spawners) s->gameObject().SetActive(false);
        for (Component* c : world.FindComponentsOfType(TypeOf<CarAIController>()))
            ObjectPoolingExtentions::Recycle(&c->gameObject());
        for (int i = 0; i < 30; ++i) runtime.Step();
        for (TrafficManager* s : spawners) {
            GameObject* copy = GameObject::Create("JalurBaru", s->gameObject().scene());
            copy->SetActive(false);
            auto* fresh = copy->AddComponent<TrafficManager>();
            fresh->numberOfWays = s->numberOfWays;
            fresh->lineSpacing = s->lineSpacing;
            fresh->direction = s->direction;
            fresh->pathPointTransform = s->pathPointTransform;
            copy->SetActive(true);
        }
        const auto t0 = Clock::now();
        runtime.Step();
        const double startFrame = Ms(Clock::now() - t0);
        state.counters["cars_at_start"] = CarsOut();

        state.counters["cars_least"] = least;
        state.counters["cars_most"] = most;
        state.counters["frame_median_ms"] = Percentile(frames, 50);
        state.counters["frame_p99_ms"] = Percentile(frames, 99);
        state.counters["frame_max_ms"] = Percentile(frames, 100);
        state.counters["physics_p99_ms"] = Percentile(physics, 99);
        state.counters["refill_all_p99_ms"] = Percentile(refills, 99);
        state.counters["spawners"] = static_cast<double>(spawners.size());
        state.counters["spawner_start_frame_ms"] = startFrame;
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_TrafficFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
}  // namespace lintas
