// A near ground tile beside a far one, rendered: no crack opens along the tile border where
// the two meet (the background would show through), whichever of the two draws its far copy,
// and the far copy looks like the near one. Real frames offscreen through Mesa.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "content/ground_blocks.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/screen_capture.h"
#include "support/rendered_frame.h"
#include "tools/engine_mesh.h"

namespace lintas {
namespace {

constexpr int kLodWidth = 320, kLodHeight = 240;
constexpr int kLodCells = 16;
constexpr double kLodCell = 8.0;
const Color kGap{1.f, 0.f, 1.f, 1.f};

// Hills with a field on the border between the tiles whose ripples stay under the far
// copy's tolerance, so the far copy has fans there, right at the border, and a border that
// lost its vertices would open a crack.
double LodGround(double x, double z) {
    if (x >= 96 && x <= 160 && z <= 64) return 0.28 * std::sin(x * 0.4) * std::sin(z * 0.35);
    return 4.0 * std::sin(x * 0.09) * std::cos(z * 0.07) + 2.0 * std::sin(z * 0.21);
}

content::Mesh LodTile(double originX) {
    content::Mesh mesh;
    const int n = kLodCells + 1;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            mesh.vertices.push_back({{float(i * kLodCell), float(LodGround(originX + i * kLodCell, j * kLodCell)),
                                      float(j * kLodCell)},
                                     {0, 1, 0},
                                     {}});
    for (int j = 0; j < kLodCells; ++j)
        for (int i = 0; i < kLodCells; ++i) {
            const auto a = uint32_t(j * n + i), b = a + uint32_t(n);
            auto& s = mesh.For((i / 4 + j / 4) % 3 == 0 ? "Sand" : "Grass").indices;
            s.insert(s.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    return mesh;
}

class GroundLodRender : public ::testing::Test {
protected:
    void SetUp() override {
        QualitySettings::SetQualityLevel(2);
        RenderSettings::Reset();
        system = RenderSystem::CreateWindowed(world, {"test", kLodWidth, kLodHeight, false, false});
        if (!system) GTEST_SKIP() << "no OpenGL context (run under SDL_VIDEODRIVER=offscreen)";
        GameObject* eye = GameObject::Create("Eye");
        Camera* camera = eye->AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::kSolidColor);
        camera->SetBackgroundColor(kGap);
        eye->transform().SetPosition({116, 10, 6});
        eye->transform().SetRotation(Quaternion::Euler(45, 35, 0));
        GameObject* sun = GameObject::Create("Sun");
        sun->AddComponent<Light>();
        sun->transform().SetRotation(Quaternion::Euler(40, 60, 0));
        for (double x : {0.0, 128.0}) {
            const content::Mesh tile = LodTile(x);
            GameObject* go = GameObject::Create("Tile");
            go->transform().SetPosition({float(x), 0, 0});
            auto* filter = go->AddComponent<MeshFilter>();
            filter->SetSharedMesh(testing::ToEngineMesh(tile, "near"));
            filter->SetFarMesh(testing::ToEngineMesh(
                content::FarGroundMesh(tile, {kLodCells, kLodCells, kLodCell, {0, 0}}, content::kFarGroundError),
                "far"));
            auto* renderer = go->AddComponent<MeshRenderer>();
            std::vector<std::shared_ptr<Material>> materials;
            for (const content::Submesh& s : tile.submeshes) {
                auto m = std::make_shared<Material>(Shader::Find("Standard"));
                m->SetColor(s.material == "Sand" ? Color{0.8f, 0.7f, 0.4f, 1} : Color{0.3f, 0.6f, 0.25f, 1});
                materials.push_back(m);
            }
            renderer->SetSharedMaterials(materials);
            filters.push_back(filter);
        }
    }

    // The frame with each tile's far copy drawn from `farFrom` metres on (huge: never).
    Bitmap Frame(float leftFarFrom, float rightFarFrom) {
        filters[0]->SetFarDistance(leftFarFrom);
        filters[1]->SetFarDistance(rightFarFrom);
        return testing::RenderedFrame(world);
    }

    static int GapPixels(const Bitmap& image) { return testing::PixelsOfColour(image, 255, 0, 255); }

    World world;
    std::unique_ptr<RenderSystem> system;
    std::vector<MeshFilter*> filters;
};

TEST_F(GroundLodRender, NearAndFarTilesMeetWithoutCracks) {
    constexpr float kNever = 1e6f, kAlways = -1.f;
    const Bitmap near = Frame(kNever, kNever);
    const long nearTriangles = system->pipeline().stats().device.triangles;
    ASSERT_EQ(GapPixels(near), 0) << "the ground fills the view";
    for (auto [left, right] : {std::pair{kNever, kAlways}, {kAlways, kNever}, {kAlways, kAlways}}) {
        const Bitmap mixed = Frame(left, right);
        EXPECT_LT(system->pipeline().stats().device.triangles, nearTriangles);
        EXPECT_EQ(GapPixels(mixed), 0) << "far from " << left << " and " << right;
        ASSERT_EQ(mixed.rgba.size(), near.rgba.size());
        long difference = 0;
        for (size_t i = 0; i < near.rgba.size(); ++i) difference += std::abs(int(near.rgba[i]) - int(mixed.rgba[i]));
        EXPECT_LT(double(difference) / double(near.rgba.size()), 2.0) << "on average under two levels a channel";
    }
}

}  // namespace
}  // namespace lintas
