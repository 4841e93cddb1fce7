// Whole headless frames of the generated driving scene on the Jakarta - Bandung trip with the
// autopilot driving: the main view alone, then with the mirror and the minimap drawing (and
// with the in-cab map screen too), so their cost shows as a share of the frame; and the frame
// in which the view switches mode, worst case over many switches.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>

#include "app/app.h"
#include "app/autopilot.h"
#include "app/runtime.h"
#include "camera/camera_controller.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/scene_manager.h"

namespace lintas {
namespace {

enum class Screens { kMainOnly, kMirrorAndMinimap, kAll };

void SetShown(const char* path, bool on) {
    if (GameObject* object = GameObject::Find(path)) object->SetActive(on);
}

// The trip under way, the view and its screens as asked.
void RunTrip(benchmark::State& state, Screens screens, bool switchModes) {
    Log::SetEcho(false);
    const auto data = std::filesystem::temp_directory_path() /
                      ("lintas-bench-camera-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    {
        RuntimeConfig config;
        config.data = data;
        Runtime runtime(config);
        LoadStartScene();
        for (int i = 0; i < 30; ++i) runtime.Step();
        PlayerPrefs::SetString("KotaAsal", "Jakarta");
        PlayerPrefs::SetString("KotaTujuan", "Bandung");
        SceneManager::LoadScene("Play");
        // Into the trip: the first terrain in (its camera posts), the loading screen gone.
        for (int i = 0; i < 3000 && !GameObject::FindWithTag("Cinematic"); ++i) runtime.Step();
        for (int i = 0; i < 300; ++i) runtime.Step();
        if (!GameObject::FindWithTag("Cinematic")) state.SkipWithError("the first terrain did not load");
        runtime.autopilot().SetOn(true);
        auto* rig = GameObject::Find("Kamera")->GetComponent<CameraController>();
        // The same view in every run, the chase view, so only the screens differ.
        rig->CameraFollow();
        if (rig->Spion) rig->Spion->SetActive(screens != Screens::kMainOnly);
        SetShown("Canvas/Minimap", screens != Screens::kMainOnly);
        SetShown("Canvas/LayarGPS", screens == Screens::kAll);
        SetShown("CameraGPS", screens == Screens::kAll);
        for (int i = 0; i < 60; ++i) runtime.Step();
        if (screens != Screens::kMainOnly && !GameObject::Find("Kamera/KameraSpion"))
            state.SkipWithError("the mirror camera is not drawing");
        double worst = 0.0;
        for (auto _ : state) {
            if (switchModes) rig->NextCameraMode();  // the extras follow the seat in and out
            const auto start = std::chrono::steady_clock::now();
            runtime.Step();
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            worst = std::max(worst, took.count());
        }
        state.counters["worst_ms"] = worst;
    }
    std::filesystem::remove_all(data);
}

void BM_PlayFrameMainViewOnly(benchmark::State& state) {
    RunTrip(state, Screens::kMainOnly, false);
}
void BM_PlayFrameMirrorAndMinimap(benchmark::State& state) {
    RunTrip(state, Screens::kMirrorAndMinimap, false);
}
void BM_PlayFrameMirrorMinimapAndCabScreen(benchmark::State& state) {
    RunTrip(state, Screens::kAll, false);
}
void BM_PlayFrameSwitchingModeEveryFrame(benchmark::State& state) {
    RunTrip(state, Screens::kMirrorAndMinimap, true);
}
BENCHMARK(BM_PlayFrameMainViewOnly)->Unit(benchmark::kMicrosecond)->Iterations(1200);
BENCHMARK(BM_PlayFrameMirrorAndMinimap)->Unit(benchmark::kMicrosecond)->Iterations(1200);
BENCHMARK(BM_PlayFrameMirrorMinimapAndCabScreen)->Unit(benchmark::kMicrosecond)->Iterations(1200);
BENCHMARK(BM_PlayFrameSwitchingModeEveryFrame)->Unit(benchmark::kMicrosecond)->Iterations(400);

}  // namespace
}  // namespace lintas
