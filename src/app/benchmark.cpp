// The trip is the profile's default route; the seed is fixed unless one is given, so two
// runs drive the same frames.
#include "app/benchmark.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "app/app.h"
#include "app/autopilot.h"
#include "app/render_benchmark.h"
#include "app/runtime.h"
#include "app/trip_probe.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/scene_folders.h"
#include "platform/scene/scene_manager.h"

namespace lintas {
namespace {

// Runs one trip from the menu to the finish and measures what each frame costs. RunBenchmark seeds
// the random numbers, builds a runtime on a temporary profile, loads the start scene and hands
// over to DriveBenchmarkTrip. That steps the runtime one timed frame at a time, files the times in
// the result's two statistics and asks the trip probe after each step whether to go on. The report
// and the exit code come from that result alone.
constexpr std::uint32_t kBenchmarkSeed = 1;
// Game time, not wall time: 20 minutes on the world clock, however fast the frames run.
constexpr double kMaxTripSeconds = 1200.0;
// Frames the menu gets to settle (its first-run writes) before the trip starts.
constexpr int kMenuFrames = 30;
// The speed goals: the whole frame's CPU time at the median, and any frame of a streaming step.
constexpr double kMedianGoalMs = 2.0;
constexpr double kStreamingFrameGoalMs = 16.0;

// The order is that of the scene manager, and DriveBenchmarkTrip compares whole lists, so a change
// of order also counts as a change.
std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (const SceneHandle& s : SceneManager::loadedScenes()) names.push_back(s.name());
    return names;
}

// The scene that is loaded now and was not before.
std::string NewScene(const std::vector<std::string>& before, const std::vector<std::string>& now) {
    // The first new name wins when several scenes arrive in one frame. A frame that only unloads
    // scenes gives an empty string, and the caller then leaves the step unnamed.
    for (const std::string& name : now)
        if (std::find(before.begin(), before.end(), name) == before.end()) return name;
    return {};
}

// The median is judged on CPU time, but streaming steps on wall time, since a player also feels
// the waiting. With no step recorded the worst stays 0 ms and counts as met.
std::string GoalVerdicts(const BenchmarkResult& result) {
    double worstStreaming = 0.0;
    for (const StreamingStepTimes& step : result.wall.steps())
        worstStreaming = std::max(worstStreaming, step.worstMs);
    auto verdict = [](bool met) { return met ? "met" : "missed"; };
    return fmt::format(
        "goal: median frame CPU time at most {:.0f} ms: {} ({:.3f} ms)\n"
        "goal: no streaming-step frame over {:.0f} ms: {} (worst {:.3f} ms)\n",
        kMedianGoalMs, verdict(result.cpu.median() <= kMedianGoalMs), result.cpu.median(),
        kStreamingFrameGoalMs, verdict(worstStreaming <= kStreamingFrameGoalMs), worstStreaming);
}

}  // namespace

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // Seconds and nanoseconds both become milliseconds: 2 s and 500,000 ns give 2000.5.
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The CPU readings enclose the wall readings. Braced values are evaluated left to right, so the
// second CPU reading is taken after wallEnd and its cost stays out of the wall time.
FrameTime TimedStep(Runtime& runtime) {
    const double cpuStart = ThreadCpuMs();
    const auto wallStart = std::chrono::steady_clock::now();
    runtime.Step();
    const auto wallEnd = std::chrono::steady_clock::now();
    return {ThreadCpuMs() - cpuStart,
            std::chrono::duration<double, std::milli>(wallEnd - wallStart).count()};
}

std::string StartBenchmarkTrip(Runtime& runtime) {
    for (int i = 0; i < kMenuFrames; ++i) runtime.Step();
    if (!SceneFolders::FindScene("Play")) return "no driving scene \"Play\" in the scene folders";
    SceneManager::LoadScene("Play");
    return {};
}

BenchmarkResult DriveBenchmarkTrip(Runtime& runtime, double maxGameSeconds) {
    BenchmarkResult result;
    result.error = StartBenchmarkTrip(runtime);
    if (!result.error.empty()) return result;
    TripProbe probe(runtime.world());
    World& world = runtime.world();
    // Counted from after the menu frames, so settling uses up none of the allowance.
    const double end = world.clock().time + maxGameSeconds;
    std::vector<std::string> scenes = SceneNames();
    bool wasDriving = false;
    while (world.clock().time < end && !runtime.quitRequested()) {
        const FrameTime frame = TimedStep(runtime);
        // Read after the step, so the flag belongs to the frame just timed.
        const bool streaming = probe.streaming();
        result.cpu.Add(frame.cpuMs, streaming);
        result.wall.Add(frame.wallMs, streaming);
        const std::vector<std::string> now = SceneNames();
        if (streaming && now != scenes) {
            if (std::string added = NewScene(scenes, now); !added.empty()) {
                result.cpu.NameStep(added);
                result.wall.NameStep(added);
            }
        }
        // Updated on every frame, streaming or not, so a scene is new only in the frame it
        // appears.
        scenes = now;
        if (probe.driving() && !runtime.autopilot().on()) runtime.autopilot().SetOn(true);
        // Stays true once set. Without it the loading frames before the drive would look like a
        // trip that had ended.
        wasDriving = wasDriving || probe.driving();
        // Tested before the failures, so a frame that both finishes and ends the drive counts as a
        // success.
        if (probe.finished()) {
            result.reachedFinish = true;
            return result;
        }
        if (probe.inSea()) {
            result.error = "the vehicle fell into the sea";
            return result;
        }
        if (wasDriving && !probe.driving()) {
            result.error = "the trip ended before the finish";
            return result;
        }
    }
    result.error = fmt::format("no finish within {:.0f} s of game time", maxGameSeconds);
    return result;
}

int RunBenchmark(const Options& options) {
    if (options.render) return RunRenderedBenchmark(options);
    // Seeded before the runtime exists, so random draws made while it is built follow the seed
    // too.
    Random::InitState(options.seed.value_or(kBenchmarkSeed));
    // A fresh profile every time, apart from the player's own.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / fmt::format("lintas-benchmark-{}", ::getpid());
    // Process ids are reused, so a folder left by an earlier run may bear this name.
    std::filesystem::remove_all(data);
    int code = 0;
    {
        RuntimeConfig config;
        config.headless = true;
        config.data = data;
        config.content = options.content;
        // The fixed trip is the fixture world's unless other scenes are given.
        if (config.content.empty()) config.content = {Runtime::FixtureWorldFolder()};
        Runtime runtime(config);
        LoadStartScene();
        BenchmarkResult result = DriveBenchmarkTrip(runtime, kMaxTripSeconds);
        std::printf("CPU time of the main thread per frame\n%s", result.cpu.Report().c_str());
        std::printf("wall time per frame\n%s", result.wall.Report().c_str());
        std::fputs(GoalVerdicts(result).c_str(), stdout);
        if (result.reachedFinish) {
            std::puts("finish reached");
        } else {
            std::printf("trip not completed: %s\n", result.error.c_str());
            // Only an unfinished trip fails the run; a missed speed goal is printed and leaves the
            // code at 0.
            code = 1;
        }
    }
    // The block above has destroyed the runtime by now, so its folder is no longer in use. A
    // failed deletion does not change the exit code.
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return code;
}

}  // namespace lintas
