// Culling and submitting a 5 000-renderer scene: the CPU side of a frame, on the headless
// device (every bind and draw goes through the same bookkeeping as on the GPU, minus the
// driver). Goal: at most 1 ms a frame.
#include <benchmark/benchmark.h>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_pipeline.h"
#include "platform/render/render_settings.h"
#include "platform/render/screen.h"

namespace lintas {
namespace {

constexpr int kRenderers = 5000;

struct CityScene {
    World world;
    NullDevice device;
    RenderPipeline pipeline{device};
    std::vector<Transform*> movers;

    CityScene() {
        Screen::Set(1920, 1080);
        QualitySettings::SetQualityLevel(2);
        std::vector<std::shared_ptr<Mesh>> meshes;
        for (int i = 0; i < 12; ++i)
            meshes.push_back(
                std::make_shared<Mesh>(i % 2 ? MakeCube(1.f + float(i)) : MakeSphere(1.f, 10, 8)));
        std::vector<std::shared_ptr<Material>> materials;
        for (int i = 0; i < 24; ++i)
            materials.push_back(std::make_shared<Material>(
                Shader::Find(i % 3 ? "Standard" : "Unlit/Texture"), "m" + std::to_string(i)));
        // A 100 x 50 grid, 8 m apart, around a camera at its middle looking down the long
        // side: a bit under half the renderers end up in the view.
        for (int i = 0; i < kRenderers; ++i) {
            GameObject* go = GameObject::Create("Prop");
            go->transform().SetPosition(
                {float(i % 50) * 8.f - 200.f, 0.f, float(i / 50) * 8.f - 400.f});
            go->AddComponent<MeshFilter>()->SetSharedMesh(meshes[size_t(i * 7 % 12)]);
            go->AddComponent<MeshRenderer>()->SetSharedMaterial(materials[size_t(i * 5 % 24)]);
            if (i % 10 == 0) movers.push_back(&go->transform());
        }
        GameObject* eye = GameObject::Create("Eye");
        eye->transform().SetPosition({0, 20, 0});
        eye->transform().SetRotation(Quaternion::Euler(10, 0, 0));
        eye->AddComponent<Camera>()->SetFarClipPlane(1000.f);
    }
};

void BM_CullAndSubmitStatic(benchmark::State& state) {
    CityScene scene;
    for (auto _ : state) scene.pipeline.Render(&scene.world, 1920, 1080);
    state.counters["visible"] = scene.pipeline.stats().renderersVisible;
    state.counters["draws"] = scene.pipeline.stats().device.drawCalls;
    state.counters["materialBinds"] = scene.pipeline.stats().device.materialBinds;
}
BENCHMARK(BM_CullAndSubmitStatic)->Unit(benchmark::kMicrosecond);

// One renderer in ten moves every frame (traffic), so its world box is recomputed.
void BM_CullAndSubmitTenthMoving(benchmark::State& state) {
    CityScene scene;
    float t = 0.f;
    for (auto _ : state) {
        t += 0.02f;
        for (Transform* mover : scene.movers) mover->Translate({0.f, 0.f, std::sin(t) * 0.1f});
        scene.pipeline.Render(&scene.world, 1920, 1080);
    }
    state.counters["visible"] = scene.pipeline.stats().renderersVisible;
}
BENCHMARK(BM_CullAndSubmitTenthMoving)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lintas
