// The trip is the profile's default route; the seed is fixed unless one is given, so two
// runs drive the same frames.
#include "app/benchmark.h"

#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/app.h"
#include "app/autopilot.h"
#include "app/runtime.h"
#include "app/trip_probe.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/scene_folders.h"
#include "platform/scene/scene_manager.h"

namespace lintas {
namespace {

constexpr std::uint32_t kBenchmarkSeed = 1;
constexpr double kMaxTripSeconds = 1200.0;
// Frames the menu gets to settle (its first-run writes) before the trip starts.
constexpr int kMenuFrames = 30;

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (const SceneHandle& s : SceneManager::loadedScenes()) names.push_back(s.name());
    return names;
}

// The scene that is loaded now and was not before.
std::string NewScene(const std::vector<std::string>& before, const std::vector<std::string>& now) {
    for (const std::string& name : now)
        if (std::find(before.begin(), before.end(), name) == before.end()) return name;
    return {};
}

double TimedStep(Runtime& runtime) {
    const auto start = std::chrono::steady_clock::now();
    runtime.Step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

BenchmarkResult DriveBenchmarkTrip(Runtime& runtime, double maxGameSeconds) {
    BenchmarkResult result;
    for (int i = 0; i < kMenuFrames; ++i) runtime.Step();
    if (!SceneFolders::FindScene("Play")) {
        result.error = "no driving scene \"Play\" in the scene folders";
        return result;
    }
    SceneManager::LoadScene("Play");
    TripProbe probe(runtime.world());
    World& world = runtime.world();
    const double end = world.clock().time + maxGameSeconds;
    std::vector<std::string> scenes = SceneNames();
    bool wasDriving = false;
    while (world.clock().time < end) {
        const double ms = TimedStep(runtime);
        const bool streaming = probe.streaming();
        result.stats.Add(ms, streaming);
        const std::vector<std::string> now = SceneNames();
        if (streaming && now != scenes) {
            if (std::string added = NewScene(scenes, now); !added.empty())
                result.stats.NameStep(added);
        }
        scenes = now;
        if (probe.driving() && !runtime.autopilot().on()) runtime.autopilot().SetOn(true);
        wasDriving = wasDriving || probe.driving();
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
    Random::InitState(options.seed.value_or(kBenchmarkSeed));
    // A fresh profile every time, apart from the player's own.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / fmt::format("lintas-benchmark-{}", ::getpid());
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
        std::fputs(result.stats.Report().c_str(), stdout);
        if (result.reachedFinish) {
            std::puts("finish reached");
        } else {
            std::printf("trip not completed: %s\n", result.error.c_str());
            code = 1;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return code;
}

}  // namespace lintas
