// The horizon ground rendered from above: where its single cells meet its 2 x 2 blocks, and
// where its quadrants meet, no crack opens (the background would show through; a block
// drawn as two triangles beside single cells leaves a few). Real frames offscreen through Mesa.
#include <gtest/gtest.h>

#include <cmath>

#include "content/horizon_ground.h"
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

constexpr int kRingWidth = 320, kRingHeight = 240;
constexpr int kRingCells = 48;
const Color kRingGap{1.f, 0.f, 1.f, 1.f};

// Rolling hills with 64 m bumps on every other square of 768 m: the plain squares are drawn
// in blocks, the bumpy ones keep their cells, and the two sizes meet along every side.
double RingHeight(double x, double z) {
    const bool bumpy = (int(x / 768) + int(z / 768)) % 2 == 0;
    return 20 + 6 * std::sin(x * 0.004) * std::cos(z * 0.005) + (bumpy ? 12 * std::sin(x * 0.05 + z * 0.03) : 0);
}

content::LatticeGround RingLattice(double fineReach) {
    return {{0, 0},
            content::kHorizonFineCell,
            kRingCells,
            kRingCells,
            [](int i, int j) { return RingHeight(i * content::kHorizonFineCell, j * content::kHorizonFineCell); },
            [](worldmap::Point2) { return false; },
            [](worldmap::Point2 c, double, double) { return (int(c.x / 256) + int(c.z / 256)) % 2 ? "Sawah" : "Grass"; },
            {-300, -300},
            {-200, -200},
            fineReach};
}

class HorizonRender : public ::testing::Test {
protected:
    void SetUp() override {
        QualitySettings::SetQualityLevel(2);
        RenderSettings::Reset();
        system = RenderSystem::CreateWindowed(world, {"test", kRingWidth, kRingHeight, false, false});
        if (!system) GTEST_SKIP() << "no OpenGL context (run under SDL_VIDEODRIVER=offscreen)";
        GameObject* eye = GameObject::Create("Eye");
        Camera* camera = eye->AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::kSolidColor);
        camera->SetBackgroundColor(kRingGap);
        camera->SetFarClipPlane(6000);
        eye->transform().SetPosition({1500, 400, 1200});
        eye->transform().SetRotation(Quaternion::Euler(55, 0, 0));
        GameObject* sun = GameObject::Create("Sun");
        sun->AddComponent<Light>();
        sun->transform().SetRotation(Quaternion::Euler(40, 60, 0));
    }

    // The ring's quadrants about its middle, each an object of its own.
    void AddRing(const content::Mesh& ring) {
        for (const content::Mesh& part : content::SplitIntoSectors(ring, {1536, 1536}, 4)) {
            GameObject* go = GameObject::Create("Sektor");
            go->AddComponent<MeshFilter>()->SetSharedMesh(testing::ToEngineMesh(part, "ring"));
            std::vector<std::shared_ptr<Material>> materials;
            for (const content::Submesh& s : part.submeshes) {
                auto m = std::make_shared<Material>(Shader::Find("Standard"));
                m->SetColor(s.material == "Sawah" ? Color{0.5f, 0.7f, 0.3f, 1} : Color{0.3f, 0.6f, 0.25f, 1});
                materials.push_back(m);
            }
            go->AddComponent<MeshRenderer>()->SetSharedMaterials(materials);
        }
    }

    Bitmap Frame() { return testing::RenderedFrame(world); }

    static int GapPixels(const Bitmap& image) { return testing::PixelsOfColour(image, 255, 0, 255); }

    World world;
    std::unique_ptr<RenderSystem> system;
};

TEST_F(HorizonRender, CellsOfTwoSizesAndTheQuadrantsMeetWithoutCracks) {
    const content::Mesh fine = content::LatticeGroundMesh(RingLattice(1e9));
    const content::Mesh mixed = content::LatticeGroundMesh(RingLattice(0));
    // Both sizes, and many of each, or the view would hold no seam.
    ASSERT_LT(mixed.triangleCount(), fine.triangleCount() * 5 / 6);
    ASSERT_GT(mixed.triangleCount(), fine.triangleCount() / 3);
    AddRing(mixed);
    EXPECT_EQ(GapPixels(Frame()), 0);
}

}  // namespace
}  // namespace lintas
