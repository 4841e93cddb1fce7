// The sun's shadows: a post behind the camera with the sun behind it throws its shadow into
// the picture, and a wall past the shadow distance throws none (the shadows fade out before
// it), while the same wall nearer does. Real frames offscreen through Mesa.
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

constexpr int kShotWidth = 200, kShotHeight = 150;

class ShadowRender : public ::testing::Test {
protected:
    void SetUp() override {
        QualitySettings::SetQualityLevel(2);  // sun shadows to 60 m
        RenderSettings::Reset();
        system = RenderSystem::CreateWindowed(world, {"test", kShotWidth, kShotHeight, false, false});
        if (!system) GTEST_SKIP() << "no OpenGL context (run under SDL_VIDEODRIVER=offscreen)";
        eye = GameObject::Create("Eye");
        Camera* camera = eye->AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::kSolidColor);
        eye->transform().SetPosition({0, 3, 0});
        eye->transform().SetRotation(Quaternion::Euler(10, 0, 0));
        // Low behind the camera: shadows point ahead and to the right, out from behind what casts them.
        GameObject* sun = GameObject::Create("Sun");
        sun->AddComponent<Light>();
        sun->transform().SetRotation(Quaternion::Euler(40, 30, 0));
        Add({0, 0, 60}, {1, 1, 1}, std::make_shared<Mesh>(MakePlane(200.f, 200.f), "ground"))
            ->SetCastShadows(false);
    }

    MeshRenderer* Add(Vector3 position, Vector3 scale, std::shared_ptr<Mesh> mesh) {
        GameObject* go = GameObject::Create("Prop");
        go->transform().SetPosition(position);
        go->transform().SetLocalScale(scale);
        go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
        auto* renderer = go->AddComponent<MeshRenderer>();
        auto paint = std::make_shared<Material>(Shader::Find("Standard"));
        paint->SetColor({0.7f, 0.7f, 0.6f, 1});
        renderer->SetSharedMaterial(paint);
        return renderer;
    }
    MeshRenderer* AddBox(Vector3 foot, Vector3 size) {
        return Add(foot + Vector3(0, size.y * 0.5f, 0), size, cube);
    }

    Bitmap Frame() { return testing::RenderedFrame(world); }
    long ShadowTriangles() const { return system->pipeline().stats().device.shadowTriangles; }

    static int PixelsApart(const Bitmap& a, const Bitmap& b) {
        int apart = 0;
        for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4)
            apart += std::abs(int(a.rgba[i]) - int(b.rgba[i])) > 8;
        return apart;
    }

    World world;
    std::unique_ptr<RenderSystem> system;
    GameObject* eye = nullptr;
    std::shared_ptr<Mesh> cube = std::make_shared<Mesh>(MakeCube(1.f), "cube");
};

TEST_F(ShadowRender, AShadowFromBehindTheCameraStillFalls) {
    const Bitmap bare = Frame();
    AddBox({0, 0, -4}, {2, 12, 2});  // out of sight; its shadow reaches 8 m ahead
    const Bitmap shaded = Frame();
    EXPECT_GT(ShadowTriangles(), 0);
    EXPECT_GT(PixelsApart(bare, shaded), 100);
}

TEST_F(ShadowRender, NoShadowPastTheShadowDistance) {
    // From higher up, so the ground past 60 m is more than a sliver of the picture.
    eye->transform().SetPosition({0, 20, 0});
    eye->transform().SetRotation(Quaternion::Euler(25, 0, 0));
    MeshRenderer* far = AddBox({0, 0, 68}, {10, 8, 1});  // its shadow 70 to 80 m from the eye
    const Bitmap casting = Frame();
    far->SetCastShadows(false);
    EXPECT_EQ(PixelsApart(casting, Frame()), 0);
    MeshRenderer* near = AddBox({0, 0, 25}, {10, 8, 1});  // while one 30 m away shows
    const Bitmap nearCasting = Frame();
    near->SetCastShadows(false);
    EXPECT_GT(PixelsApart(nearCasting, Frame()), 100);
}

}  // namespace
}  // namespace lintas
