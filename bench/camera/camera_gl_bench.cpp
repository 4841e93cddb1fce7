// The mirror's and the minimap's cost and the cost of a view switch with the real GL renderer
// (SDL's offscreen driver and Mesa's software rasteriser), on the generated driving scene's
// Jakarta - Bandung trip with the autopilot driving. First the trip's load, from the scene
// load until the loading cover drops; then the view cycled through its four modes twenty
// times as soon as the trip is under way, as a player would: the worst frame in which a switch
// happens (goal: none over 16 ms) beside the worst and median of the frames between, and the
// frames after the in-cab screen's two buttons. Then frames in the chase view with the main
// view alone and with the mirror and the minimap drawing, in alternating blocks so the road
// ahead falls on both alike (goal: a ratio of at most 1.5). Main-thread CPU a frame (the
// thread's own clock) and wall time.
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
#include "platform/core/world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/scene_manager.h"
#include "trip/game_manager.h"

namespace lintas {
namespace {

constexpr int kBlocks = 12;       // alternately the main view alone, and with the screens
constexpr int kBlockFrames = 40;  // timed frames a block
constexpr int kSettleFrames = 4;  // untimed after each change
constexpr int kSwitchCycles = 20;  // each through the four modes
constexpr int kReturnFrames = 700;  // in the chase view before going back to the driver's seat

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

// The driving scene is up, its first terrain in (the camera posts) and its loading cover gone.
bool TripUnderWay(const World& world) {
    for (const Component* found : world.FindComponentsOfType(TypeOf<GameManager>())) {
        const GameObject* cover = static_cast<const GameManager*>(found)->CanvasLoading.get();
        return GameObject::FindWithTag("Cinematic") && cover && !cover->activeSelf();
    }
    return false;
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
        // The trip's load: until the first terrain is in and the loading cover has dropped.
        const double loadCpu = ThreadCpuMs(), loadWall = WallMs();
        SceneManager::LoadScene("Play");
        for (int i = 0; i < 3000 && !TripUnderWay(runtime.world()); ++i) runtime.Step();
        state.counters["trip_load_cpu_ms"] = ThreadCpuMs() - loadCpu;
        state.counters["trip_load_wall_ms"] = WallMs() - loadWall;
        if (!TripUnderWay(runtime.world())) {
            state.SkipWithError("the first terrain did not load");
            return;
        }
        for (int i = 0; i < 120; ++i) runtime.Step();  // the fade from black
        runtime.autopilot().SetOn(true);
        auto* rig = GameObject::Find("Kamera")->GetComponent<CameraController>();
        auto* trip = static_cast<GameManager*>(runtime.world().FindComponentsOfType(TypeOf<GameManager>()).front());
        rig->CameraFollow();
        for (int i = 0; i < 60; ++i) runtime.Step();
        for (auto _ : state) {
            // Mode switches, one every few frames, with the mirror and minimap as a player has
            // them (the mirror follows the driver's seat in and out).
            Show("Canvas/Minimap", true);
            FrameTimes switching, between;
            for (int s = 0; s < kSwitchCycles * CameraController::kModeCount; ++s) {
                rig->NextCameraMode();
                TimeFrame(runtime, switching);
                // Every second cycle ends a frame later, so each mode's switch comes both on
                // frames where the mirror and the minimap draw (every other one) and on others.
                const int gap = s % 8 == 7 ? 6 : 5;
                for (int i = 0; i < gap; ++i) TimeFrame(runtime, between);
            }
            state.counters["switch_worst_cpu_ms"] = *std::max_element(switching.cpu.begin(), switching.cpu.end());
            state.counters["switch_median_cpu_ms"] = Median(switching.cpu);
            state.counters["switch_worst_wall_ms"] = *std::max_element(switching.wall.begin(), switching.wall.end());
            state.counters["between_worst_cpu_ms"] = *std::max_element(between.cpu.begin(), between.cpu.end());
            state.counters["between_median_cpu_ms"] = Median(between.cpu);

            // The in-cab screen's buttons from the driver's seat: the surround view, then the
            // GPS map again, each press and the two frames after it.
            FrameTimes screenButtons;
            rig->CameraSopir();
            if (rig->Spion) rig->Spion->SetActive(true);
            for (int i = 0; i < kSettleFrames; ++i) runtime.Step();
            for (void (GameManager::*press)() : {&GameManager::Tombol360, &GameManager::TombolGPS}) {
                (trip->*press)();
                for (int i = 0; i < 3; ++i) TimeFrame(runtime, screenButtons);
            }
            state.counters["screen_button_worst_cpu_ms"] =
                *std::max_element(screenButtons.cpu.begin(), screenButtons.cpu.end());
            rig->CameraFollow();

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

            // Back to the driver's seat after more than ten seconds in the chase view, long
            // enough for the renderer to have let go of what only that view showed.
            // The switch frame and the two after it, one of which draws the mirror.
            if (rig->Spion) rig->Spion->SetActive(false);
            for (int i = 0; i < kReturnFrames; ++i) runtime.Step();
            rig->CameraSopir();
            if (rig->Spion) rig->Spion->SetActive(true);
            FrameTimes back;
            for (int i = 0; i < 3; ++i) TimeFrame(runtime, back);
            state.counters["return_switch_cpu_ms"] = *std::max_element(back.cpu.begin(), back.cpu.end());
            rig->CameraFollow();
            if (rig->Spion) rig->Spion->SetActive(false);
        }
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_PlayFrameScreensWithGl)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);

}  // namespace
}  // namespace lintas
