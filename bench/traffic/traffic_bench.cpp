// Traffic on the generated map: the driving scene on "High" at the start of Jakarta -
// Bandung (Terrain2), with an extra many-lane spawner over the road so that 200 traffic cars
// are out around the player. Measured: whole headless frames (game, traffic, physics, render
// submission to the headless device), the physics step alone, one refill pass of every
// spawner, and the worst frame while every spawner of the scene starts (its initial fill).
// Each is measured as main-thread CPU time (what the frame costs the game's thread, whatever
// else the machine runs) and, for the frames, as wall time too. Cars far from the player
// glide on their lanes off the physics; cars_on_wheels counts the ones that drive on wheels.
// Depends on the app's Runtime and the generated content; figures are printed as counters.
#include <benchmark/benchmark.h>
#include <time.h>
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
#include "platform/physics/rigidbody.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/scene_manager.h"
#include "traffic/car_ai_controller.h"
#include "traffic/recycler_manager.h"
#include "traffic/traffic_manager.h"

namespace lintas {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// Main-thread CPU and wall time of one call, in milliseconds.
template <class F>
std::pair<double, double> Timed(F&& f) {
    const double cpu = ThreadCpuMs();
    const auto wall = Clock::now();
    f();
    return {ThreadCpuMs() - cpu, Ms(Clock::now() - wall)};
}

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

int CarsOnWheels(World& world) {
    int n = 0;
    for (Component* c : world.FindComponentsOfType(TypeOf<CarAIController>()))
        if (auto* body = c->GetComponent<Rigidbody>(); body && body->enabled()) ++n;
    return n;
}

// Into the trip on High, then a spawner of forty lanes (the road's two and more on the ground
// beside it) over the first one's path: enough entries out of the camera's sight that the
// refills keep the pools' 200 cars nearly all out.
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
    many->numberOfWays = 40;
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
        std::vector<double> frames, framesWall, physics, refills;
        int least = 1 << 30, most = 0, wheelsLeast = 1 << 30, wheelsMost = 0;
        for (auto _ : state) {
            const auto [cpu, wall] = Timed([&] { runtime.Step(); });
            frames.push_back(cpu);
            framesWall.push_back(wall);
            const int out = CarsOut();
            least = std::min(least, out);
            most = std::max(most, out);
            const int onWheels = CarsOnWheels(world);
            wheelsLeast = std::min(wheelsLeast, onWheels);
            wheelsMost = std::max(wheelsMost, onWheels);
        }
        PhysicsSystem* system = PhysicsSystem::Of(world);
        for (int i = 0; i < 200 && system; ++i) physics.push_back(Timed([&] { system->FixedStep(); }).first);
        const std::vector<TrafficManager*> spawners = Spawners(world);
        for (int i = 0; i < 100; ++i) {
            refills.push_back(Timed([&] {
                for (TrafficManager* s : spawners) s->SpawnTraffic();
            }).first);
            runtime.Step();
        }
        // Every car back in its pool, then fresh copies of the spawners start in one frame:
        // their initial fills hand all the pools' cars out over the next few frames.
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
        double startCpu = 0.0, startWall = 0.0;  // the worst frames of the fill
        for (int i = 0; i < 15; ++i) {
            const auto [cpu, wall] = Timed([&] { runtime.Step(); });
            startCpu = std::max(startCpu, cpu);
            startWall = std::max(startWall, wall);
        }
        state.counters["cars_at_start"] = CarsOut();

        state.counters["cars_least"] = least;
        state.counters["cars_most"] = most;
        state.counters["cars_on_wheels_least"] = wheelsLeast;
        state.counters["cars_on_wheels_most"] = wheelsMost;
        state.counters["frame_cpu_median_ms"] = Percentile(frames, 50);
        state.counters["frame_cpu_p99_ms"] = Percentile(frames, 99);
        state.counters["frame_cpu_max_ms"] = Percentile(frames, 100);
        state.counters["frame_wall_median_ms"] = Percentile(framesWall, 50);
        state.counters["frame_wall_p99_ms"] = Percentile(framesWall, 99);
        state.counters["physics_cpu_p99_ms"] = Percentile(physics, 99);
        state.counters["refill_all_cpu_p99_ms"] = Percentile(refills, 99);
        state.counters["spawners"] = static_cast<double>(spawners.size());
        state.counters["spawner_start_worst_frame_cpu_ms"] = startCpu;
        state.counters["spawner_start_worst_frame_wall_ms"] = startWall;
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_TrafficFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
}  // namespace lintas
