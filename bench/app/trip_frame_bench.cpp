// Whole headless frames of the fixture trip: the generated menu, then the driving scene with
// the autopilot driving, as `lintas --benchmark` runs it; and the console's request handling.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include "app/app.h"
#include "app/autopilot.h"
#include "app/console.h"
#include "app/runtime.h"
#include "platform/core/log.h"
#include "platform/scene/scene_manager.h"

namespace lintas {
namespace {

std::filesystem::path FreshProfile(const char* name) {
    auto folder = std::filesystem::temp_directory_path() /
                  (std::string("lintas-bench-") + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    return folder;
}

void BM_FixtureTripFrame(benchmark::State& state) {
    Log::SetEcho(false);
    const auto data = FreshProfile("trip");
    {
        RuntimeConfig config;
        config.data = data;
        config.content = {Runtime::FixtureWorldFolder()};
        Runtime runtime(config);
        LoadStartScene();
        for (int i = 0; i < 30; ++i) runtime.Step();
        SceneManager::LoadScene("Play");
        // Into the trip: the first terrain in, the vehicle on the road.
        for (int i = 0; i < 400; ++i) runtime.Step();
        runtime.autopilot().SetOn(true);
        for (auto _ : state) runtime.Step();
        state.counters["frames"] = static_cast<double>(state.iterations());
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_FixtureTripFrame)->Unit(benchmark::kMicrosecond)->Iterations(1500);

void BM_ConsoleFindByTag(benchmark::State& state) {
    Log::SetEcho(false);
    const auto data = FreshProfile("console");
    {
        RuntimeConfig config;
        config.data = data;
        Runtime runtime(config);
        LoadStartScene();
        runtime.Step();
        Console console(runtime);
        for (auto _ : state)
            benchmark::DoNotOptimize(console.HandleLine(R"({"op":"find","tag":"Untagged"})"));
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_ConsoleFindByTag)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lintas
