// Batched drawing gives the same picture as one draw per part: a lit, shadowed field of
// repeated props (one mesh in one paint, a ball in the same paint, and a two-part mesh in two)
// drawn once with shared plain materials, which instances them, bakes the two paints into one
// draw and copies the small meshes of one paint into one draw (the shadow casters all into
// one), and once with a textured material of each renderer's own (a white texel: the same
// colours) and small-mesh batching off, which does none of it. Real frames offscreen through
// Mesa; pixels may differ by a rounding step.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/screen_capture.h"
#include "support/rendered_frame.h"

namespace lintas {
namespace {

constexpr int kWidth = 200, kHeight = 150;

// A box on a post: two submeshes that follow each other in the index buffer.
std::shared_ptr<Mesh> TwoPartProp() {
    MeshData post = MakeCube(1.f);
    for (Vector3& p : post.positions) p = Vector3(p.x * 0.2f, p.y * 2.f + 1.f, p.z * 0.2f);
    MeshData top = MakeCube(1.f);
    for (Vector3& p : top.positions) p += Vector3(0.f, 2.5f, 0.f);
    MeshData data = post;
    const auto base = uint32_t(data.positions.size());
    data.positions.insert(data.positions.end(), top.positions.begin(), top.positions.end());
    data.normals.insert(data.normals.end(), top.normals.begin(), top.normals.end());
    data.uvs.insert(data.uvs.end(), top.uvs.begin(), top.uvs.end());
    data.submeshes = {{0, uint32_t(post.indices.size())},
                      {uint32_t(post.indices.size()), uint32_t(top.indices.size())}};
    for (uint32_t i : top.indices) data.indices.push_back(base + i);
    return std::make_shared<Mesh>(std::move(data), "prop");
}

class BatchingRender : public ::testing::Test {
protected:
    void SetUp() override {
        QualitySettings::SetQualityLevel(2);  // sun shadows on
        RenderSettings::Reset();
        RenderSettings::SetAmbientLight({0.25f, 0.25f, 0.3f, 1});
        system = RenderSystem::CreateWindowed(world, {"test", kWidth, kHeight, false, false});
        if (!system) GTEST_SKIP() << "no OpenGL context (run under SDL_VIDEODRIVER=offscreen)";
        GameObject* eye = GameObject::Create("Eye");
        Camera* camera = eye->AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::kSolidColor);
        camera->SetBackgroundColor({0.4f, 0.6f, 0.9f, 1});
        eye->transform().SetPosition({0, 9, -14});
        eye->transform().SetRotation(Quaternion::Euler(30, 0, 0));
        GameObject* sun = GameObject::Create("Sun");
        sun->AddComponent<Light>();
        sun->transform().SetRotation(Quaternion::Euler(50, 30, 0));
    }

    MeshRenderer* Add(Vector3 position, std::shared_ptr<Mesh> mesh,
                      std::vector<std::shared_ptr<Material>> materials) {
        GameObject* go = GameObject::Create("Prop");
        go->transform().SetPosition(position);
        go->transform().SetRotation(Quaternion::Euler(0, position.x * 17.f, 0));
        go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterials(std::move(materials));
        return renderer;
    }

    static std::shared_ptr<Material> Lit(Color color) {
        auto m = std::make_shared<Material>(Shader::Find("Standard"));
        m->SetColor(color);
        return m;
    }

    Bitmap Frame() { return testing::RenderedFrame(world); }

    World world;
    std::unique_ptr<RenderSystem> system;
};

TEST_F(BatchingRender, RepeatedPropsLookTheSameDrawnTogetherOrOneByOne) {
    auto cube = std::make_shared<Mesh>(MakeCube(1.f), "cube");
    auto prop = TwoPartProp();
    auto ground = Lit({0.5f, 0.7f, 0.4f, 1});
    auto red = Lit({0.8f, 0.2f, 0.2f, 1}), post = Lit({0.6f, 0.6f, 0.6f, 1});
    auto lamp = Lit({1.f, 0.9f, 0.3f, 1});
    auto ball = std::make_shared<Mesh>(MakeSphere(0.4f, 8, 6), "ball");
    MeshRenderer* field = Add({0, 0, 6}, std::make_shared<Mesh>(MakePlane(40.f, 40.f), "ground"), {ground});
    std::vector<MeshRenderer*> props;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 6; ++column) {
            const Vector3 at(float(column) * 2.5f - 6.f, 0.5f, float(row) * 3.f);
            props.push_back(row % 2 ? Add(at, prop, {post, lamp}) : Add(at, cube, {red}));
        }
    for (int column = 0; column < 5; ++column)
        props.push_back(Add({float(column) * 2.5f - 4.75f, 0.4f, 7.5f}, ball, {red}));

    const Bitmap batched = Frame();
    const int batchedDraws = system->pipeline().stats().device.drawCalls;
    const int batchedShadowDraws = system->pipeline().stats().device.shadowDrawCalls;
    auto white = std::make_shared<Texture2D>(1, 1, "white");
    for (MeshRenderer* renderer : props)
        for (const auto& own : renderer->materials()) own->SetMainTexture(white);
    system->pipeline().SetSmallMeshBatching(false);
    const Bitmap single = Frame();
    const DeviceStats& s = system->pipeline().stats().device;

    EXPECT_EQ(batchedDraws, 3);        // ground, cubes with balls, props in both paints
    EXPECT_EQ(batchedShadowDraws, 1);  // every caster is small
    EXPECT_EQ(s.drawCalls, 1 + 12 + 5 + 24);
    EXPECT_EQ(s.shadowDrawCalls, 4);   // ground, cubes, balls, props: one instanced draw each
    ASSERT_EQ(batched.rgba.size(), single.rgba.size());
    int worst = 0, differing = 0;
    for (size_t i = 0; i < batched.rgba.size(); ++i) {
        const int d = std::abs(int(batched.rgba[i]) - int(single.rgba[i]));
        worst = std::max(worst, d);
        differing += d > 0;
    }
    // Baked paints are kept in 8-bit vertex colours: a level or two off here and there.
    EXPECT_LE(worst, 2);
    EXPECT_LE(differing, int(batched.rgba.size() / 50));
    // The scene is really there: shadowed and lit ground, props, sky.
    int distinct = 0;
    for (size_t i = 4; i < batched.rgba.size(); i += 4)
        distinct += batched.rgba[i] != batched.rgba[i - 4];
    EXPECT_GT(distinct, 500);

    field->SetCastShadows(false);  // ground that only takes shadows stays out of the map
    Frame();
    EXPECT_EQ(system->pipeline().stats().device.shadowDrawCalls, 3);
}

}  // namespace
}  // namespace lintas
