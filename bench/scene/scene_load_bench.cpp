// Loading a scene of 5 000 objects: the whole load from request to integrated, stepping frames
// back to back, and the longest frame while it ran (the main-thread slice).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/scene/scene_folders.h"
#include "platform/scene/scene_manager.h"

namespace lintas {
namespace {

// Generates a scene as JSON text, writes it to a temporary folder and times how it is loaded. One
// benchmark runs the whole asynchronous load by stepping a World until the operation is done; the
// other calls ReadScenePlan alone. Each object in the text carries a Marker, whose fields are
// registered under the names the JSON uses. The type registry and the scene search path are shared
// by the whole process, and both are set before the load that relies on them.
class Marker : public Component {
public:
    int index = 0;
    float speed = 0.f;
    std::string label;
    // Given in the JSON as a path from a root's name, such as Group7/Item0.
    Ref<GameObject> next;
};

// CPU time of the calling thread only, so work on other threads and time spent preempted do not
// count. Only the difference between two readings is of use here.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

constexpr int kRoots = 100;
constexpr int kChildrenPerRoot = 49;  // 100 x (1 + 49) = 5 000 objects

// Roots hold groups of children; every object carries a component whose reference points at
// its neighbour, as a waypoint chain or a traffic lane would.
std::string MakeScene() {
    std::string text = R"({"format": 1, "objects": [)";
    for (int r = 0; r < kRoots; ++r) {
        // JSON allows no trailing comma, so the separator goes before every element but the first;
        // the children below do the same.
        if (r) text += ",";
        std::string root = "Group" + std::to_string(r);
        text += R"({"name": ")" + root + R"(", "position": [)" + std::to_string(r) +
                R"(, 0, 0], "components": [{"class": "Marker", "fields": {"index": )" +
                std::to_string(r) + R"(, "next": {"ref": ")" + root +
                R"(/Item0"}}}], "children": [)";
        for (int c = 0; c < kChildrenPerRoot; ++c) {
            if (c) text += ",";
            // The modulo closes the chain within the group: Item48 points back to Item0, so no
            // reference names a missing object.
            std::string next = root + "/Item" + std::to_string((c + 1) % kChildrenPerRoot);
            text +=
                R"({"name": "Item)" + std::to_string(c) +
                R"(", "tag": "Waypoint", "position": [0, 0, )" + std::to_string(c) +
                R"(], "rotation": [0, 90, 0], "components": [{"class": "Marker", "fields": {"index": )" +
                std::to_string(c) + R"(, "speed": 12.5, "label": "point", "next": {"ref": ")" +
                next + R"("}}}]})";
        }
        // Closes the children array and the root object; the return below closes the objects array
        // and the document.
        text += "]}";
    }
    return text + "]}";
}

void BM_LoadScene5000(benchmark::State& state) {
    Log::SetEcho(false);
    TypeRegistry& registry = TypeRegistry::Global();
    RegisterCoreTypes(registry);
    // These names must match the class and field keys that MakeScene writes.
    registry.Register<Marker>("Marker")
        .Field("index", &Marker::index)
        .Field("speed", &Marker::speed)
        .Field("label", &Marker::label)
        .Field("next", &Marker::next);
    auto folder = std::filesystem::temp_directory_path() / "lintas-scene-bench";
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // anything reads the file.
    std::ofstream(folder / "Big.scene.json") << MakeScene();
    SceneFolders::SetSearchPath({folder});

    using Clock = std::chrono::steady_clock;
    double worstSliceMs = 0.0;     // wall clock: includes being preempted on a busy machine
    double worstSliceCpuMs = 0.0;  // this thread's own work
    double frames = 0.0;
    for (auto _ : state) {
        // Each iteration gets an empty world, built off the clock, so objects from earlier loads
        // neither slow the steps nor satisfy the count check below.
        state.PauseTiming();
        auto world = std::make_unique<World>();
        auto runtime = std::make_unique<SceneRuntime>(*world);
        state.ResumeTiming();
        AsyncOperation op = SceneManager::LoadSceneAsync("Big", LoadSceneMode::Additive);
        while (!op.isDone()) {
            Clock::time_point start = Clock::now();
            double cpuStart = ThreadCpuMs();
            world->Step();
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            worstSliceMs = std::max(worstSliceMs, ms);
            // The two maxima are kept apart and may come from different frames: a preempted frame
            // can be the worst by wall time and ordinary by CPU time.
            worstSliceCpuMs = std::max(worstSliceCpuMs, ThreadCpuMs() - cpuStart);
            frames += 1.0;
        }
        state.PauseTiming();
        // Guards against timing a load that ended early: it must not have failed, and the world
        // must hold at least 100 x 50 = 5000 objects.
        if (op.failed() || world->objectCount() < kRoots * (1 + kChildrenPerRoot)) {
            state.SkipWithError(op.failed() ? op.error().c_str() : "objects missing");
        }
        // The runtime was built on the world, so it goes first. Teardown is also kept out of the
        // timing.
        runtime.reset();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["worst_frame_ms"] = worstSliceMs;
    state.counters["worst_frame_cpu_ms"] = worstSliceCpuMs;
    // Frames add up over all iterations and the flag divides them again: 300 frames in 10
    // iterations are shown as 30 a load.
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    std::filesystem::remove_all(folder);
}
// Wall time, because the calling thread's CPU time would miss the worker's share of the load and
// the wait for it.
BENCHMARK(BM_LoadScene5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The worker's share on its own: read, parse, expand and resolve the file.
void BM_ReadScenePlan5000(benchmark::State& state) {
    // A folder of its own, since the other benchmark deletes the one it used when it ends.
    auto folder = std::filesystem::temp_directory_path() / "lintas-scene-bench-read";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Big.scene.json") << MakeScene();
    SceneFolders::SetSearchPath({folder});
    for (auto _ : state) {
        // Called directly, with no world and no frames, so creating the objects is not part of
        // this figure.
        PlanResult plan = ReadScenePlan("Big");
        if (plan.error) state.SkipWithError(plan.error->ToString().c_str());
        benchmark::DoNotOptimize(plan.plan);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadScenePlan5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lintas
