// New meshes go to the GPU under a per-frame budget: renderers whose meshes do not fit wait
// for a later frame, and a frame with a screenshot due sends all it shows. Real GL offscreen.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/screen_capture.h"
#include "platform/render/screen_cover.h"

namespace lintas {
namespace {

// Some 0.45 of the budget in vertices and indices: two fit in a frame, a third does not.
std::shared_ptr<Mesh> HeavyMesh(int seed) {
    const long long bytesPerVertex = sizeof(Vector3) * 2 + sizeof(Vector2) + 3 * sizeof(uint32_t);
    const int vertices = int(RenderPipeline::kUploadBudgetBytes * 45 / 100 / bytesPerVertex);
    MeshData data;
    for (int i = 0; i < vertices; ++i) {
        const float t = float(i + seed) * 0.37f;
        data.positions.emplace_back(std::sin(t) * 0.5f, std::cos(t * 1.3f) * 0.5f, std::sin(t * 0.7f) * 0.5f);
        data.normals.push_back(Vector3::up());
        data.uvs.emplace_back(0.f, 0.f);
    }
    for (int i = 0; i + 2 < vertices; i += 3)
        for (int k : {0, 1, 2}) data.indices.push_back(uint32_t(i + k));
    while (data.indices.size() < size_t(vertices) * 3) data.indices.push_back(0);
    return std::make_shared<Mesh>(std::move(data), "heavy");
}

class UploadBudget : public ::testing::Test {
protected:
    void SetUp() override {
        QualitySettings::SetQualityLevel(1);
        RenderSettings::Reset();
        system = RenderSystem::CreateWindowed(world, {"test", 64, 48, false, false});
        if (!system) GTEST_SKIP() << "no OpenGL context (run under SDL_VIDEODRIVER=offscreen)";
        GameObject::Create("Eye")->AddComponent<Camera>()->transform().SetPosition({0, 0, -12});
        material = std::make_shared<Material>(Shader::Find("Unlit/Texture"));
    }

    void AddProps(int count) {
        for (int i = 0; i < count; ++i) {
            GameObject* go = GameObject::Create("Prop");
            go->transform().SetPosition({float(i % 4) * 1.5f - 2.f, float(i / 4) * 1.5f - 1.f, 0});
            go->AddComponent<MeshFilter>()->SetSharedMesh(HeavyMesh(int(meshes_++)));
            go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        }
    }

    const RenderFrameStats& stats() { return system->pipeline().stats(); }

    World world;
    std::unique_ptr<RenderSystem> system;
    std::shared_ptr<Material> material;
    size_t meshes_ = 0;
};

TEST_F(UploadBudget, NewMeshesArriveOverSeveralFramesWithinTheBudget) {
    AddProps(7);
    std::vector<int> drawn, waiting;
    for (int frame = 0; frame < 6; ++frame) {
        world.Step();
        EXPECT_LE(stats().device.bufferBytes + stats().device.textureBytes,
                  RenderPipeline::kUploadBudgetBytes)
            << "frame " << frame;
        drawn.push_back(stats().renderersVisible);
        waiting.push_back(stats().renderersWaiting);
    }
    EXPECT_EQ(drawn, (std::vector<int>{2, 4, 6, 7, 7, 7}));
    EXPECT_EQ(waiting, (std::vector<int>{5, 3, 1, 0, 0, 0}));
    EXPECT_EQ(stats().device.instances, 7);  // every prop drawn once all have arrived
    EXPECT_EQ(stats().device.bufferBytes, 0);
}

TEST_F(UploadBudget, AFrameWithAScreenshotDueSendsAllItShows) {
    AddProps(7);
    std::shared_ptr<Texture2D> shot;
    ScreenCapture::CaptureScreenshotAsTexture([&](std::shared_ptr<Texture2D> t) { shot = t; });
    world.Step();
    EXPECT_TRUE(shot);
    EXPECT_EQ(stats().renderersWaiting, 0);
    EXPECT_EQ(stats().device.instances, 7);
    EXPECT_GT(stats().device.bufferBytes, RenderPipeline::kUploadBudgetBytes);
}

// Behind a cover (a streaming step's black screen) the new scenery still arrives a budget a
// frame, and none of it is drawn; the first frame shown again has nothing left to send.
TEST_F(UploadBudget, BehindACoverMeshesStillArriveButNothingIsDrawn) {
    AddProps(7);
    ScreenCover cover = ScreenCover::Hold();
    for (int frame = 0; frame < 4; ++frame) {
        world.Step();
        EXPECT_LE(stats().device.bufferBytes + stats().device.textureBytes,
                  RenderPipeline::kUploadBudgetBytes)
            << "frame " << frame;
        EXPECT_EQ(stats().device.drawCalls, 0) << "frame " << frame;
    }
    EXPECT_EQ(stats().renderersWaiting, 0);
    {
        ScreenCover second = ScreenCover::Hold();
        cover = ScreenCover();
        world.Step();
        EXPECT_EQ(stats().device.drawCalls, 0);  // covered while any hold lives
    }
    world.Step();
    EXPECT_EQ(stats().device.instances, 7);
    EXPECT_EQ(stats().device.bufferBytes, 0);
}

}  // namespace
}  // namespace lintas
