// Flags in view: 200 of the generated flags' cloths (on the terrain scenes' shared frame
// meshes) in one scene before a camera, stepped as a trip steps its frames. The
// figure is the main thread's CPU time a frame with the flags waving, less the same scene
// with the same cloth standing still; the goal is 0.2 ms. Depends on the app's Runtime, the
// content library's ambient layout and the content folder the build generates (the meshes).
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "content/ambient_layout.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "worldmap/noise.h"
#include "scene_frame_cost.h"

namespace lintas {
namespace {

using content::SceneNode;

constexpr int kFlags = 200;
constexpr int kFrames = 600;
constexpr double kGoalMs = 0.2;

// Ten rows of twenty flags 40 to 130 m before the camera, all in its view.
nlohmann::json FlagsScene(bool waving) {
    std::vector<SceneNode> roots;
    SceneNode camera;
    camera.name = "Kamera";
    camera.position = {0, 6, -40};
    camera.AddComponent("Camera")["farClipPlane"] = 500;
    roots.push_back(camera);
    roots.push_back(content::FlagFrameContainer());
    SceneNode flags;
    flags.name = "Bendera";
    worldmap::Rng rng(1);
    for (int i = 0; i < kFlags; ++i)
        content::AddFlagCloth(flags, {-40.0 + (i % 20) * 4.0, 10.0 * (i / 20)}, 6.0, rng);
    if (!waving) {
        for (SceneNode& cloth : flags.children)
            std::erase_if(cloth.components, [](const content::Component& c) { return c.cls == "FlagAnimatedMesh"; });
    }
    roots.push_back(std::move(flags));
    nlohmann::json objects = nlohmann::json::array();
    for (const SceneNode& root : roots) objects.push_back(root.ToJson());
    return {{"format", 1}, {"objects", objects}};
}

// Main-thread CPU seconds a frame once the flags play; `visible` counts the cloths in view.
double FrameCost(bool waving, int& visible) {
    return SceneFrameCpuSeconds("Bendera", FlagsScene(waving), kFrames, [&](Runtime&) {
        visible = 0;
        if (GameObject* flags = GameObject::Find("Bendera")) {
            for (int i = 0; i < flags->transform().childCount(); ++i) {
                const Transform* cloth = flags->transform().GetChild(i);
                if (auto* r = cloth->gameObject().GetComponent<MeshRenderer>()) visible += r->isVisible();
            }
        }
    });
}

void BM_TwoHundredVisibleFlags(benchmark::State& state) {
    double waving = 0, still = 0;
    int visible = 0, visibleStill = 0;
    for (auto _ : state) {
        still = FrameCost(false, visibleStill);
        waving = FrameCost(true, visible);
    }
    const double costMs = (waving - still) * 1e3;
    state.counters["frame_ms_waving"] = waving * 1e3;
    state.counters["frame_ms_still"] = still * 1e3;
    state.counters["flags_ms"] = costMs;
    state.counters["visible"] = visible;
    fmt::print("{} visible flags waving: {:.3f} ms of main-thread CPU a frame ({:.3f} waving, {:.3f} still; goal {} ms) {}\n",
               visible, costMs, waving * 1e3, still * 1e3, kGoalMs, costMs <= kGoalMs ? "met" : "MISSED");
}
BENCHMARK(BM_TwoHundredVisibleFlags)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lintas
