// The render pipeline without a GPU: culling, visibility, camera order, batching and the
// mirror's hooks, seen through a device that records what it is asked to do.
#include "platform/render/render_pipeline.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/screen_capture.h"

namespace lintas {
namespace {

class RecordingDevice final : public RenderDevice {
public:
    std::vector<std::string> events;
    std::vector<std::pair<const Mesh*, const Material*>> draws;
    bool recordBinds = false;  // program, material and mesh binds among the events

    bool hasGpu() const override { return false; }
    void SetViewport(int x, int y, int w, int h) override {
        events.push_back("viewport " + std::to_string(x) + " " + std::to_string(y) + " " +
                         std::to_string(w) + " " + std::to_string(h));
    }
    void Clear(bool, bool, Color) override {}
    void SetInvertCulling(bool on) override { events.push_back(on ? "invert on" : "invert off"); }
    void BeginShadowPass(int, const Matrix4x4&) override { events.push_back("shadows"); }
    void EndShadowPass() override {}
    void Blit(RenderTexture&, RenderTexture*, int, int) override {}
    void DrawOverlay(const ImDrawData&) override { events.push_back("overlay"); }
    std::optional<Bitmap> ReadPixels(int, int, int, int) override { return std::nullopt; }
    void Release(GpuHandles& h) override {
        ++releases;
        h = GpuHandles{h.kind};
    }
    int releases = 0;

protected:
    void OnBindTarget(RenderTexture* target, int, int) override {
        events.push_back(target ? "target " + target->name() : "target frame");
    }
    void OnBeginCamera(const CameraUniforms&) override { events.push_back("camera"); }
    void OnDrawSky(const Material&) override { events.push_back("sky"); }
    void OnBindProgram(const Shader&) override { Bound("program"); }
    void OnBindMaterial(const Material&) override { Bound("material"); }
    void OnBindMesh(const Mesh&) override { Bound("mesh"); }
    void OnDraw(const Mesh& mesh, const SubMesh&, std::span<const Matrix4x4> models) override {
        for (size_t i = 0; i < models.size(); ++i) draws.push_back({&mesh, nullptr});
        events.push_back("draw");
    }
    void OnDrawShadowCasters(const Mesh&, SubMesh, std::span<const Matrix4x4>) override {}
    void OnDrawWorldGeometry(const MeshData& geometry) override {
        batches.push_back(geometry);
        events.push_back("draw batch");
    }
    void OnDrawShadowGeometry(const MeshData&) override {}

public:
    std::vector<MeshData> batches;

private:
    void Bound(const char* what) {
        if (recordBinds) events.push_back(what);
    }
};

class PipelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Set(640, 480);
        QualitySettings::SetQualityLevel(2);
        RenderSettings::Reset();
        RenderState::SetInvertCulling(false);
    }

    Camera* AddCamera(const char* name, Vector3 position, Quaternion rotation = {}) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPositionAndRotation(position, rotation);
        return go->AddComponent<Camera>();
    }

    MeshRenderer* AddRenderer(const char* name, Vector3 position,
                              std::shared_ptr<Material> material = nullptr,
                              std::shared_ptr<Mesh> mesh = nullptr) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(position);
        go->AddComponent<MeshFilter>()->SetSharedMesh(mesh ? mesh : cube);
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(material ? material : grey);
        return renderer;
    }

    void RenderFrame() {
        device.events.clear();
        device.draws.clear();
        device.batches.clear();
        pipeline.Render(&world, Screen::width(), Screen::height());
    }

    World world;
    RecordingDevice device;
    RenderPipeline pipeline{device};
    std::shared_ptr<Mesh> cube = std::make_shared<Mesh>(MakeCube(1.f), "cube");
    std::shared_ptr<Material> grey = std::make_shared<Material>(Shader::Find("Standard"), "grey");
};

TEST_F(PipelineTest, VisibilityFollowsFrustumLayersDistanceAndEnabledState) {
    Camera* camera = AddCamera("Eye", {0, 0, 0});
    camera->SetCullingMask(~(1 << 5));
    MeshRenderer* ahead = AddRenderer("Ahead", {0, 0, 10});
    MeshRenderer* behind = AddRenderer("Behind", {0, 0, -10});
    MeshRenderer* hiddenLayer = AddRenderer("Layer5", {0, 0, 10});
    hiddenLayer->gameObject().SetLayer(5);
    MeshRenderer* beyondFar = AddRenderer("BeyondFar", {0, 0, 1500});
    MeshRenderer* disabled = AddRenderer("Disabled", {0, 0, 10});
    disabled->SetEnabled(false);
    MeshRenderer* edge = AddRenderer("Edge", {0, 5.9f, 10});  // box pokes into the view
    MeshRenderer* beside = AddRenderer("Beside", {20, 0, 10});

    RenderFrame();
    EXPECT_TRUE(ahead->isVisible());
    EXPECT_TRUE(edge->isVisible());
    for (MeshRenderer* r : {behind, hiddenLayer, beyondFar, disabled, beside})
        EXPECT_FALSE(r->isVisible()) << r->name();
    EXPECT_EQ(pipeline.stats().renderersVisible, 2);
    EXPECT_EQ(device.draws.size(), 2u);

    // The quality level's draw distance culls inside the far plane too (a building-sized box,
    // big enough to see that far).
    camera->SetFarClipPlane(5000.f);
    AddRenderer("Far", {0, 0, 800})->transform().SetLocalScale({20, 20, 20});
    RenderFrame();
    EXPECT_EQ(pipeline.stats().renderersVisible, 3);
    QualitySettings::SetQualityLevel(0);
    RenderFrame();
    EXPECT_EQ(pipeline.stats().renderersVisible, 2);

    // Moving into view counts from the next frame; without cameras nothing is visible.
    behind->transform().SetPosition({0, 0, 20});
    RenderFrame();
    EXPECT_TRUE(behind->isVisible());
    camera->SetEnabled(false);
    RenderFrame();
    EXPECT_FALSE(ahead->isVisible());
}

// A 1 m box on a 480-pixel-high view with a 60 degree field: under 4 pixels beyond about
// 180 m; a 20 m one stays to the draw distance.
TEST_F(PipelineTest, SmallPropsAreNotDrawnOnceTheyShrinkUnderAFewPixels) {
    AddCamera("Eye", {0, 0, 0});
    MeshRenderer* nearSmall = AddRenderer("NearSmall", {0, 0, 150});
    MeshRenderer* farSmall = AddRenderer("FarSmall", {0, 0, 250});
    MeshRenderer* farBig = AddRenderer("FarBig", {0, 0, 250});
    farBig->transform().SetLocalScale({20, 20, 20});
    RenderFrame();
    EXPECT_TRUE(nearSmall->isVisible());
    EXPECT_FALSE(farSmall->isVisible());
    EXPECT_TRUE(farBig->isVisible());
}

TEST_F(PipelineTest, VisibleToAnyCameraCountsEveryCamera) {
    AddCamera("Forward", {0, 0, 0});
    AddCamera("Backward", {0, 0, 0}, Quaternion::Euler(0, 180, 0));
    MeshRenderer* front = AddRenderer("Front", {0, 0, 10});
    MeshRenderer* back = AddRenderer("Back", {0, 0, -10});
    RenderFrame();
    EXPECT_TRUE(front->isVisible());
    EXPECT_TRUE(back->isVisible());
    EXPECT_EQ(pipeline.stats().cameras, 2);
    EXPECT_EQ(pipeline.stats().renderersVisible, 2);
}

TEST_F(PipelineTest, SortingBatchesDrawsAndBindsByShaderMaterialAndMesh) {
    AddCamera("Eye", {0, 0, -30});
    auto unlit = std::make_shared<Material>(Shader::Find("Unlit/Texture"), "unlit");
    auto sphere = std::make_shared<Mesh>(MakeSphere(0.5f, 8, 6), "sphere");
    // Interleaved so that drawing in scene order would rebind on every draw.
    for (int i = 0; i < 40; ++i)
        AddRenderer("R", {float(i % 8) - 4.f, float(i / 8) - 2.f, 0}, i % 2 ? unlit : grey,
                    i % 4 < 2 ? cube : sphere);
    pipeline.SetSmallMeshBatching(false);  // each mesh on its own, to see the sort
    RenderFrame();
    const DeviceStats& s = pipeline.stats().device;
    EXPECT_EQ(s.instances, 40);
    EXPECT_EQ(s.drawCalls, 4);  // one instanced draw per mesh and material
    EXPECT_EQ(s.programBinds, 2);
    EXPECT_EQ(s.materialBinds, 2);
    EXPECT_EQ(s.meshBinds, 4);
}

TEST_F(PipelineTest, BlendedDrawsComeAfterOpaqueOnesAndTheSkyFarthestFirst) {
    AddCamera("Eye", {0, 0, 0});
    auto glass = std::make_shared<Material>(Shader::Find("Unlit/Transparent"), "glass");
    auto nearMesh = std::make_shared<Mesh>(MakeCube(1.f), "near");
    auto farMesh = std::make_shared<Mesh>(MakeCube(1.f), "far");
    AddRenderer("NearGlass", {0, 0, 5}, glass, nearMesh);
    AddRenderer("Wall", {0, 0, 30});
    AddRenderer("FarGlass", {0, 0, 20}, glass, farMesh);
    RenderSettings::SetSkybox(std::make_shared<Material>(Shader::Find("Skybox/Procedural")));
    pipeline.SetSmallMeshBatching(false);
    RenderFrame();
    ASSERT_EQ(device.draws.size(), 3u);
    EXPECT_EQ(device.draws[0].first, cube.get());
    EXPECT_EQ(device.draws[1].first, farMesh.get());
    EXPECT_EQ(device.draws[2].first, nearMesh.get());
    // The sky fills what the opaque draws left, under the glass.
    std::vector<std::string> order;
    for (const std::string& e : device.events)
        if (e == "draw" || e == "sky") order.push_back(e);
    EXPECT_EQ(order, (std::vector<std::string>{"draw", "sky", "draw", "draw"}));
}

// Small meshes of one material go in one draw of world-space copies; a big mesh and a run
// alone in its material draw on their own; blended copies keep their far-to-near order.
// (A lone run draws as it is, so a batch needs two.)
TEST_F(PipelineTest, SmallMeshesOfOneMaterialGoInOneDraw) {
    AddCamera("Eye", {0, 0, -30});
    auto ball = std::make_shared<Mesh>(MakeSphere(0.5f, 8, 6), "ball");
    auto big = std::make_shared<Mesh>(MakeSphere(0.5f, 32, 24), "big");
    ASSERT_GT(big->vertexCount(), SmallMeshBatch::kMaxMeshVertices);
    auto red = std::make_shared<Material>(Shader::Find("Standard"), "red");
    for (int i = 0; i < 4; ++i) {
        AddRenderer("Cube", {float(i) - 4.f, 0, 0});
        AddRenderer("Ball", {float(i), 2, 0}, grey, ball);
    }
    AddRenderer("Big", {0, -2, 0}, grey, big);
    AddRenderer("Lone", {3, -2, 0}, red);
    RenderFrame();
    EXPECT_EQ(pipeline.stats().device.drawCalls, 3);
    EXPECT_EQ(pipeline.stats().device.instances, 10);
    ASSERT_EQ(device.batches.size(), 1u);
    const MeshData& batch = device.batches[0];
    const MeshData cubeData = MakeCube(1.f), ballData = MakeSphere(0.5f, 8, 6);
    EXPECT_EQ(batch.indices.size(), 4 * (cubeData.indices.size() + ballData.indices.size()));
    EXPECT_EQ(batch.colours.size(), batch.positions.size());  // every attribute filled
    // The copies stand where their objects do.
    Bounds box(batch.positions[0], Vector3::zero());
    for (Vector3 p : batch.positions) box.Encapsulate(p);
    EXPECT_NEAR(box.min().x, -4.5f, 1e-4f);
    EXPECT_NEAR(box.max().y, 2.5f, 1e-4f);
    ASSERT_EQ(device.draws.size(), 2u);  // the big ball and the lone red cube
    for (const auto& [mesh, material] : device.draws) EXPECT_NE(mesh, ball.get());
}

TEST_F(PipelineTest, BatchedGlassKeepsItsFarToNearOrder) {
    AddCamera("Eye", {0, 0, 0});
    auto ball = std::make_shared<Mesh>(MakeSphere(0.5f, 8, 6), "ball");
    auto glass = std::make_shared<Material>(Shader::Find("Unlit/Transparent"), "glass");
    AddRenderer("NearGlass", {0, 0, 5}, glass);
    AddRenderer("FarGlass", {0, 0, 20}, glass, ball);
    RenderFrame();
    ASSERT_EQ(device.batches.size(), 1u);
    const MeshData& panes = device.batches[0];
    EXPECT_GT(panes.positions[panes.indices.front()].z, 19.f);  // the far pane first
    EXPECT_LT(panes.positions[panes.indices.back()].z, 6.f);
}

// A vehicle's body and its glass are one mesh: the last opaque draw and the first blended one
// can share it, with the sky between them. The sky binds a program, a texture and an empty
// vertex array of its own, so the glass must bind its program, material and mesh again (an
// index draw from the sky's empty vertex array crashed the GL driver).
TEST_F(PipelineTest, DrawsAfterTheSkyBindTheirProgramMaterialAndMeshAgain) {
    AddCamera("Eye", {0, 0, 0});
    MeshData data = MakeCube(1.f);
    const std::vector<uint32_t> faces(data.indices.begin(), data.indices.end());
    data.indices.clear();
    data.AddSubMesh(std::span(faces).subspan(0, 18));
    data.AddSubMesh(std::span(faces).subspan(18));
    auto body = std::make_shared<Mesh>(std::move(data), "body");
    auto glass = std::make_shared<Material>(Shader::Find("Standard"), "glass");
    glass->SetRenderQueue(3000);  // blended order on the body's own program
    AddRenderer("Body", {0, 0, 10}, grey, body)->SetSharedMaterials({grey, glass});
    RenderSettings::SetSkybox(std::make_shared<Material>(Shader::Find("Skybox/Procedural")));
    device.recordBinds = true;
    RenderFrame();
    std::vector<std::string> order;
    for (const std::string& e : device.events)
        if (e == "draw" || e == "sky" || e == "program" || e == "material" || e == "mesh")
            order.push_back(e);
    EXPECT_EQ(order, (std::vector<std::string>{"program", "material", "mesh", "draw", "sky",
                                               "program", "material", "mesh", "draw"}));
}

// Hooks the way the mirror camera uses them: flip the projection before culling, invert
// culling just before rendering, put it back after.
class MirrorHooks final : public Component, public CameraListener {
public:
    std::vector<std::string>* log = nullptr;
    void OnPreCull(Camera& camera) override {
        log->push_back("pre-cull");
        camera.ResetWorldToCameraMatrix();
        camera.ResetProjectionMatrix();
        camera.SetProjectionMatrix(camera.projectionMatrix() * Matrix4x4::Scale({-1, 1, 1}));
    }
    void OnPreRender(Camera&) override {
        log->push_back("pre-render");
        RenderState::SetInvertCulling(true);
    }
    void OnPostRender(Camera&) override {
        log->push_back("post-render");
        RenderState::SetInvertCulling(false);
    }
};

TEST_F(PipelineTest, CameraListenersFrameTheMirrorsDrawsWithInvertedCulling) {
    Camera* mirror = AddCamera("Mirror", {0, 0, 0});
    mirror->SetTargetTexture(std::make_shared<RenderTexture>(64, 32, "mirrorTarget"));
    auto* hooks = mirror->gameObject().AddComponent<MirrorHooks>();
    std::vector<std::string> calls;
    hooks->log = &calls;
    MeshRenderer* ahead = AddRenderer("Ahead", {2, 0, 10});
    RenderFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"pre-cull", "pre-render", "post-render"}));
    EXPECT_TRUE(ahead->isVisible());  // the flipped frustum still holds what is ahead
    const std::vector<std::string> expected = {
        "target mirrorTarget", "viewport 0 0 64 32", "camera", "invert on", "draw", "invert off"};
    auto at =
        std::search(device.events.begin(), device.events.end(), expected.begin(), expected.end());
    EXPECT_NE(at, device.events.end());
}

TEST_F(PipelineTest, TargetCamerasDrawFirstThenScreenCamerasByDepth) {
    Camera* top = AddCamera("Top", {0, 0, 0});
    top->SetDepth(5);
    top->SetRect({0.75f, 0.75f, 0.25f, 0.25f});
    top->SetClearFlags(CameraClearFlags::kDepth);
    AddCamera("Main", {0, 0, 0})->SetDepth(-1);
    Camera* minimap = AddCamera("Minimap", {0, 50, 0}, Quaternion::Euler(90, 0, 0));
    minimap->SetTargetTexture(std::make_shared<RenderTexture>(128, 128, "minimap"));
    RenderSettings::SetSkybox(std::make_shared<Material>(Shader::Find("Skybox/Procedural")));
    pipeline.SetOverlay([] { return static_cast<const ImDrawData*>(nullptr); });
    RenderFrame();
    std::vector<std::string> order;
    for (const std::string& e : device.events)
        if (e.rfind("target", 0) == 0 || e.rfind("viewport", 0) == 0 || e == "sky")
            order.push_back(e);
    const std::vector<std::string> expected = {
        "target frame",   "viewport 0 0 640 480",  // the frame starts black
        "target minimap", "viewport 0 0 128 128",     "sky",
        "target frame",   "viewport 0 0 640 480",     "sky",  // Main, depth -1
        "target frame",   "viewport 480 360 160 120",         // Top: clears depth only, no sky
        "target frame",   "viewport 0 0 640 480"};            // overlay pass
    EXPECT_EQ(order, expected);
}

// A far copy is chosen by what a pixel of the camera covers: a mirror-sized target at 60 m
// sees the far copy, the screen the near mesh.
TEST_F(PipelineTest, CoarseCamerasTakeFarCopiesSooner) {
    AddCamera("Main", {0, 0, 0});
    Camera* mirror = AddCamera("Mirror", {0, 0, 0});
    mirror->SetFieldOfView(40);
    mirror->SetTargetTexture(std::make_shared<RenderTexture>(128, 36, "mirror"));
    auto near = std::make_shared<Mesh>(MakeCube(4.f), "near");
    auto far = std::make_shared<Mesh>(MakeCube(4.f), "far");
    MeshRenderer* ground = AddRenderer("Ground", {0, 0, 62}, grey, near);
    auto* filter = ground->GetComponent<MeshFilter>();
    filter->SetFarMesh(far);
    filter->SetFarDistance(100);
    RenderFrame();
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[0].first, far.get()) << "the mirror";
    EXPECT_EQ(device.draws[1].first, near.get()) << "the screen";
}

// Two screens at half rate on different phases share out the frames: each draws every other
// frame, never both in one, and each fills its target in the first frame whatever its phase.
TEST_F(PipelineTest, TargetCamerasOnDifferentPhasesDrawInAlternateFrames) {
    AddCamera("Main", {0, 0, 0});
    Camera* mirror = AddCamera("Mirror", {0, 0, 0}, Quaternion::Euler(0, 180, 0));
    mirror->SetTargetTexture(std::make_shared<RenderTexture>(64, 16, "mirror"));
    mirror->SetRenderInterval(2);
    mirror->SetRenderPhase(1);
    Camera* map = AddCamera("Map", {0, 50, 0}, Quaternion::Euler(90, 0, 0));
    map->SetTargetTexture(std::make_shared<RenderTexture>(32, 32, "map"));
    map->SetRenderInterval(2);
    std::vector<std::string> drawn;
    for (int frame = 0; frame < 5; ++frame) {
        RenderFrame();
        std::string targets;
        for (const std::string& e : device.events)
            if (e == "target mirror" || e == "target map") targets += e.substr(7) + " ";
        drawn.push_back(targets);
    }
    const uint64_t first = pipeline.frameNumber() - 4;
    ASSERT_EQ(drawn.front(), "mirror map ");
    for (uint64_t i = 1; i < 5; ++i)
        EXPECT_EQ(drawn[i], (first + i) % 2 ? "mirror " : "map ") << "frame " << i;
}

TEST(GpuNames, GoBackToTheDeviceThatMadeThemWhateverOrderDevicesDieIn) {
    auto older = std::make_unique<RecordingDevice>();
    auto newer = std::make_unique<RecordingDevice>();
    GpuHandles handles{GpuKind::kTexture, {7, 0, 0}};
    ClaimGpuHandles(handles, older->id());
    handles.names[0] = 7;
    ReleaseGpuHandles(handles);
    EXPECT_EQ(older->releases, 1);
    EXPECT_EQ(newer->releases, 0);
    EXPECT_TRUE(handles.empty());

    const uint64_t gone = older->id();
    older.reset();  // the older one dies first, as when headless gives way to a GPU
    GpuHandles orphan{GpuKind::kMesh, {3, 4, 5}};
    ClaimGpuHandles(orphan, gone);
    orphan.names[0] = 3;
    ReleaseGpuHandles(orphan);  // its context is gone: nothing to delete, nothing to crash
    EXPECT_EQ(newer->releases, 0);
    EXPECT_TRUE(orphan.empty());
}

TEST(RenderSystemHeadless, JoinsTheLoopAndScreenshotsFailSoftlyWithoutAGpu) {
    World world;
    auto system = RenderSystem::CreateHeadless(world, 320, 200);
    EXPECT_EQ(Screen::width(), 320);
    GameObject* eye = GameObject::Create("Eye");
    eye->AddComponent<Camera>();
    GameObject* box = GameObject::Create("Box");
    box->transform().SetPosition({0, 0, 5});
    box->AddComponent<MeshFilter>()->SetSharedMesh(std::make_shared<Mesh>(MakeCube(1.f)));
    auto* renderer = box->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<Material>(Shader::Find("Standard")));
    world.Step();
    EXPECT_TRUE(renderer->isVisible());

    bool called = false;
    std::shared_ptr<Texture2D> shot = std::make_shared<Texture2D>(1, 1);
    ScreenCapture::CaptureScreenshotAsTexture([&](std::shared_ptr<Texture2D> t) {
        called = true;
        shot = std::move(t);
    });
    LogCapture log;
    world.Step();
    EXPECT_TRUE(called);
    EXPECT_EQ(shot, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_FALSE(ScreenCapture::pending());
}

}  // namespace
}  // namespace lintas
