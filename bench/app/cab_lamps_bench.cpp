// Whole rendered frames of the generated driving scene at night, the large bus parked on the
// road, with every lamp off (0) and with headlights, high beam, tail lamps and hazard lights on
// (1): what the lamps cost the main thread (their lights in the forward pass, the blinker, the
// glass swaps). A window through SDL's offscreen driver, so each frame is drawn.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include "app/runtime.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/scene_manager.h"
#include "trip/game_manager.h"

namespace lintas {
namespace {

void BM_NightLampsFrame(benchmark::State& state) {
    Log::SetEcho(false);
    const auto data = std::filesystem::temp_directory_path() /
                      ("lintas-bench-lamps-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    {
        RuntimeConfig config;
        config.headless = false;
        config.data = data;
        Runtime runtime(config);
        if (!runtime.ok()) {
            state.SkipWithError("no window");
            return;
        }
        PlayerPrefs::SetInt("Currency", 10000000);
        PlayerPrefs::SetInt("CarID", 3);
        PlayerPrefs::SetInt("daynight", 1);
        SceneManager::LoadScene("Play");
        for (int i = 0; i < 400; ++i) runtime.Step();  // the first terrain in, the screen faded in
        auto found = runtime.world().FindComponentsOfType(TypeOf<GameManager>());
        if (found.empty()) {
            state.SkipWithError("no driving scene");
            return;
        }
        auto& gm = *static_cast<GameManager*>(found.front());
        gm.ToggleParking();
        if (state.range(0) == 1) {
            gm.TombolLampuUtama();
            gm.TombolLampuJauh();
            gm.TombolLampuHazard();
        }
        for (int i = 0; i < 20; ++i) runtime.Step();
        for (auto _ : state) runtime.Step();
        GameManager::LampuOn = false;
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_NightLampsFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(150)->Repetitions(2);

}  // namespace
}  // namespace lintas
