// What the cab's lamps cost the main thread, in whole rendered frames of the generated driving
// scene at night with the large bus parked on the road: frames with every lamp off and frames
// with headlights, high beam, tail lamps and hazards on, in alternating blocks so that drift
// (traffic, walkers, caches) falls on both alike. Each frame is timed on the main thread's own
// CPU clock, so the software rasteriser's threads and the waits for them do not count; the
// lamps' cost is the difference of the two medians: their components' updates (blinker,
// glass swaps, rear lamps), the lights' gathering for each camera and the rest of the render
// pipeline's work for them. Run 0 renders on the null device (the whole pipeline, no GL
// driver: the precise figure); run 1 draws each frame through SDL's offscreen driver and
// Mesa's software rasteriser, whose main-thread share is noisy on a busy machine.
// Goal: at most 0.3 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/app.h"
#include "app/benchmark.h"
#include "app/runtime.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/scene_manager.h"
#include "trip/game_manager.h"

namespace lintas {
namespace {

constexpr int kSettleFrames = 4;  // untimed after each switch

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// Every lamp the goal names on, or all of them off again.
void SwitchLamps(GameManager& gm, bool on) {
    if (gm.isShowing != on) gm.TombolLampuUtama();
    on ? gm.TombolLampuJauh() : gm.TombolLampuJauhMati();
    if (gm.isHazard != on) gm.TombolLampuHazard();
}

void BM_NightLampsCost(benchmark::State& state) {
    Log::SetEcho(false);
    const auto data = std::filesystem::temp_directory_path() /
                      ("lintas-bench-lamps-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    {
        const bool drawn = state.range(0) == 1;
        const int blocks = drawn ? 16 : 40;          // alternately off and on
        const int blockFrames = drawn ? 60 : 100;    // timed frames a block
        RuntimeConfig config;
        config.headless = !drawn;
        config.finishLoadsEachFrame = !drawn;  // headless frames are quick: loads keep pace
        config.data = data;
        Runtime runtime(config);
        if (!runtime.ok()) {
            state.SkipWithError("no window");
            return;
        }
        // As a player comes to the trip: the menu first, so the trip places its own vehicle.
        LoadStartScene();
        for (int i = 0; i < 3; ++i) runtime.Step();
        PlayerPrefs::SetInt("Currency", 10000000);
        PlayerPrefs::SetInt("CarID", 3);
        PlayerPrefs::SetInt("daynight", 1);
        SceneManager::LoadScene("Play");
        // The first terrain in (its camera posts), the screen faded in.
        for (int i = 0; i < 3000 && !GameObject::FindWithTag("Cinematic"); ++i) runtime.Step();
        for (int i = 0; i < 300; ++i) runtime.Step();
        if (!GameObject::FindWithTag("Cinematic")) {
            state.SkipWithError("the first terrain did not load");
            return;
        }
        auto found = runtime.world().FindComponentsOfType(TypeOf<GameManager>());
        if (found.empty() || !static_cast<GameManager*>(found.front())->player) {
            state.SkipWithError("no driving scene with the player's vehicle");
            return;
        }
        auto& gm = *static_cast<GameManager*>(found.front());
        gm.ToggleParking();
        for (int i = 0; i < 30; ++i) runtime.Step();
        for (auto _ : state) {
            std::vector<double> off, on;
            for (int block = 0; block < blocks; ++block) {
                const bool lit = block % 2 == 1;
                SwitchLamps(gm, lit);
                for (int i = 0; i < kSettleFrames; ++i) runtime.Step();
                for (int i = 0; i < blockFrames; ++i) {
                    const double start = ThreadCpuMs();
                    runtime.Step();
                    (lit ? on : off).push_back(ThreadCpuMs() - start);
                }
            }
            const double dark = Median(off), lamps = Median(on);
            state.counters["off_median_ms"] = dark;
            state.counters["on_median_ms"] = lamps;
            state.counters["lamps_cost_ms"] = lamps - dark;
        }
        SwitchLamps(gm, false);
        GameManager::LampuOn = false;
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_NightLampsCost)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace
}  // namespace lintas
