// Camera matrices and screen conversions, without a GPU.
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/render/screen.h"

namespace lintas {
namespace {

// Compares camera projections with results worked out by hand for an 800 by 600 screen, where x =
// 400, y = 300 is the centre, y grows upwards and z is the distance along the view. Each test
// poses the one rig, changes the camera and projects points through it. GameObject::Create takes
// no world, so the World member stands first and is built before the rig and the camera.
class CameraMath : public ::testing::Test {
protected:
    void SetUp() override { Screen::Set(800, 600); }
    World world;
    GameObject* rig = GameObject::Create("Rig");
    Camera* camera = rig->AddComponent<Camera>();
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraMath, WorldPointsLandWhereALeftHandedViewPutsThem) {
    rig->transform().SetPosition({10, 2, 0});
    rig->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // looking along +x
    // The camera stands at x = 10 and looks along +x, so a point at x = 20 lies 10 ahead: z is in
    // world units, not a 0 to 1 depth.
    ExpectNear(camera->WorldToScreenPoint({20, 2, 0}), {400, 300, 10});
    // Right of a camera facing +x is -z; up stays up.
    const Vector3 right = camera->WorldToScreenPoint({20, 2, -1});
    const Vector3 up = camera->WorldToScreenPoint({20, 3, 0});
    EXPECT_GT(right.x, 400.f);
    EXPECT_NEAR(right.y, 300.f, 1e-3f);
    EXPECT_GT(up.y, 300.f);
    EXPECT_LT(camera->WorldToScreenPoint({0, 2, 0}).z, 0.f);  // behind
}

TEST_F(CameraMath, ScreenPointsAndRaysInvertTheProjection) {
    rig->transform().SetPosition({1, 5, -3});
    rig->transform().SetRotation(Quaternion::Euler(20, -35, 0));
    // All three points lie in front of the tilted camera; the last is 33 away in z, a depth of
    // about 25.4.
    for (const Vector3 p : {Vector3(3, 4, 8), Vector3(-2, 7, 2), Vector3(1, 5, 30)}) {
        const Vector3 s = camera->WorldToScreenPoint(p);
        ExpectNear(camera->ScreenToWorldPoint(s), p, 2e-3f);
        const CameraRay ray = camera->ScreenPointToRay({s.x, s.y});
        // Perspective rays fan out from the eye, so the direction must equal the unit vector from
        // the rig to the point.
        ExpectNear(ray.direction, (p - rig->transform().position()).normalized(), 1e-3f);
    }
}

TEST_F(CameraMath, AspectAndPixelRectFollowTheViewportAndTarget) {
    camera->SetRect({0.5f, 0.f, 0.5f, 0.5f});
    // The rect is in fractions of the target: 0.5 * 800 = 400 and 0.5 * 600 = 300. With the 256 by
    // 128 texture the same rect gives 128 and 64.
    EXPECT_EQ(camera->pixelRect(), Rect(400, 0, 400, 300));
    EXPECT_FLOAT_EQ(camera->aspect(), 400.f / 300.f);
    camera->SetTargetTexture(std::make_shared<RenderTexture>(256, 128));
    EXPECT_EQ(camera->pixelRect(), Rect(128, 0, 128, 64));
    camera->SetRect({-1.f, 0.f, 5.f, 1.f});  // clamped to the target
    EXPECT_EQ(camera->rect(), Rect(0, 0, 1, 1));
}

TEST_F(CameraMath, MatricesCanBeSetAndResetLikeAMirrorDoes) {
    const Matrix4x4 normal = camera->projectionMatrix();
    // Negates x before projecting, so x = 1 lands where x = -1 would.
    camera->SetProjectionMatrix(normal * Matrix4x4::Scale({-1, 1, 1}));
    const Vector3 mirrored = camera->WorldToScreenPoint({1, 0, 10});
    EXPECT_LT(mirrored.x, 400.f);  // right of centre now shows on the left
    camera->ResetProjectionMatrix();
    EXPECT_GT(camera->WorldToScreenPoint({1, 0, 10}).x, 400.f);

    rig->transform().SetPosition({0, 0, 5});
    camera->SetWorldToCameraMatrix(Matrix4x4::identity());
    // The identity view overrides the rig's move to z = 5, so the depth stays 10; after the reset
    // it is 10 - 5 = 5.
    ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {400, 300, 10});
    camera->ResetWorldToCameraMatrix();
    ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {400, 300, 5});
}

TEST_F(CameraMath, OrthographicSizeIsHalfTheViewHeight) {
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(10.f);
    // Half the height is 10 units over 300 pixels: y = 10 reaches 600, and y = -5 gives 300 - 150
    // = 150. Depth changes neither.
    ExpectNear(camera->WorldToScreenPoint({0, 10, 50}), {400, 600, 50});
    ExpectNear(camera->WorldToScreenPoint({0, -5, 3}), {400, 150, 3});
}

TEST_F(CameraMath, MainIsTheEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    rig->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), camera);
    // Switches off the object, not the camera component; that alone must take the camera out of
    // both lookups.
    rig->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_TRUE(Camera::allCameras().empty());
}

}  // namespace
}  // namespace lintas
