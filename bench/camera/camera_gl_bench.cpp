// The mirror's and the minimap's cost with the real GL renderer (SDL's offscreen driver and
// Mesa's software rasteriser), on the generated driving scene's Jakarta - Bandung trip with
// the autopilot driving in the chase view: frames with the main view alone and frames with the
// mirror and the minimap drawing, in alternating blocks so the road ahead falls on both alike.
// Main-thread CPU a frame (the thread's own clock) and wall time, medians of each, and the
// ratio of the two (goal: at most 1.5); then the view cycled through its four modes, the worst
// frame in which a mode switch happens and the median frame beside it (goal: no switch frame
// over 16 ms).
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "app/app.h"
#include "app/autopilot.h"
#include "app/runtime.h"
#include "camera/camera_controller.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/scene_manager.h"

namespace lintas {
namespace {

constexpr int kBlocks = 12;       // alternately the main view alone, and with the screens
constexpr int kBlockFrames = 40;  // timed frames a block
constexpr int kSettleFrames = 4;  // untimed after each change
constexpr int kSwitches = 40;

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double WallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}

void Show(const char* path, bool on) {
    if (GameObject* object = GameObject::Find(path)) object->SetActive(on);
}

struct FrameTimes {
    std::vector<double> cpu, wall;
};

void TimeFrame(Runtime& runtime, FrameTimes& into) {
    const double cpu = ThreadCpuMs(), wall = WallMs();
    runtime.Step();
    into.cpu.push_back(ThreadCpuMs() - cpu);
    into.wall.push_back(WallMs() - wall);
}

void BM_PlayFrameScreensWithGl(benchmark::State& state) {
    Log::SetEcho(false);
    const auto data = std::filesystem::temp_directory_path() /
                      ("lintas-bench-camera-gl-" + std::to_string(::getpid()));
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
        LoadStartScene();
        for (int i = 0; i < 30; ++i) runtime.Step();
        PlayerPrefs::SetString("KotaAsal", "Jakarta");
        PlayerPrefs::SetString("KotaTujuan", "Bandung");
        SceneManager::LoadScene("Play");
        for (int i = 0; i < 3000 && !GameObject::FindWithTag("Cinematic"); ++i) runtime.Step();
        for (int i = 0; i < 300; ++i) runtime.Step();
        if (!GameObject::FindWithTag("Cinematic")) {
            state.SkipWithError("the first terrain did not load");
            return;
        }
        runtime.autopilot().SetOn(true);
        auto* rig = GameObject::Find("Kamera")->GetComponent<CameraController>();
        rig->CameraFollow();
        for (int i = 0; i < 60; ++i) runtime.Step();
        for (auto _ : state) {
            FrameTimes main, screens;
            for (int block = 0; block < kBlocks; ++block) {
                const bool drawn = block % 2 == 1;
                if (rig->Spion) rig->Spion->SetActive(drawn);
                Show("Canvas/Minimap", drawn);
                for (int i = 0; i < kSettleFrames; ++i) runtime.Step();
                for (int i = 0; i < kBlockFrames; ++i) TimeFrame(runtime, drawn ? screens : main);
            }
            const double mainCpu = Median(main.cpu), screensCpu = Median(screens.cpu);
            state.counters["main_cpu_ms"] = mainCpu;
            state.counters["screens_cpu_ms"] = screensCpu;
            state.counters["cpu_ratio"] = mainCpu > 0.0 ? screensCpu / mainCpu : 0.0;
            state.counters["main_wall_ms"] = Median(main.wall);
            state.counters["screens_wall_ms"] = Median(screens.wall);

            // Mode switches, one every few frames, with the mirror and minimap as a player has
            // them (the mirror follows the driver's seat in and out).
            Show("Canvas/Minimap", true);
            FrameTimes between, switching;
            for (int s = 0; s < kSwitches; ++s) {
                rig->NextCameraMode();
                TimeFrame(runtime, switching);
                for (int i = 0; i < 5; ++i) TimeFrame(runtime, between);
            }
            state.counters["switch_worst_wall_ms"] = *std::max_element(switching.wall.begin(), switching.wall.end());
            state.counters["switch_worst_cpu_ms"] = *std::max_element(switching.cpu.begin(), switching.cpu.end());
            state.counters["between_median_wall_ms"] = Median(between.wall);
            rig->CameraFollow();
        }
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_PlayFrameScreensWithGl)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);

}  // namespace
}  // namespace lintas
