// The driving camera rig: the mode cycle with the mirror and look buttons, the driver's seat
// and its fallback, the chase view's smoothing, the orbit's pitch clamp, wheel zoom, pinch
// over the HUD and collision cast, the trackside zoom, the look-around turns and the mirror's
// flip.
#include <gtest/gtest.h>

#include "camera/cam_invert.h"
#include "camera/cam_rotate.h"
#include "camera/camera_controller.h"
#include "camera/mirror_clip.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/input_map.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "vehicle/vehicle_manager.h"

namespace lintas {
namespace {

using Mode = CameraController::ModeEnum;

// SetUp makes the vehicle with its driver's eye, the mirror object and the looks object, but no
// rig, so a test can still change the vehicle before MakeRig starts the camera on it. After that a
// test drives the controller by key, by its HUD methods or by writing its settings, and steps the
// world to see where the rig ends up.
class CameraRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests bind the action themselves, so PressC works whatever the input map held;
        // TearDown resets the map because it is shared state.
        InputMap::SetAction("Camera", {{*ParseBinding("key C"), {}}});
        vehicle = world.CreateGameObject("Bus");
        vehicle->SetTag("Player");
        fittings = vehicle->AddComponent<VehicleManager>();
        // The chase tests expect these two figures back: 12 m behind the vehicle and 4 m up.
        fittings->viewDistance = 12.f;
        fittings->viewHeight = 4.f;
        GameObject* eye = world.CreateGameObject("DriverView");
        eye->transform().SetParent(&vehicle->transform());
        // As a child of the vehicle this offset turns with it: 0.6 m to the right, 2.5 m up and 4
        // m ahead in the vehicle's own space.
        eye->transform().SetLocalPosition({0.6f, 2.5f, 4.f});
        fittings->driverView = &eye->transform();
        spion = world.CreateGameObject("Spion");
        spion->SetTag("Spion");
        looks = world.CreateGameObject("CameraLooks");
        looks->SetActive(false);
    }
    void TearDown() override {
        // Input holds a plain pointer to the state it was given, and `keys` dies with the fixture,
        // so the pointer must be dropped here.
        Input::SetState(nullptr);
        InputMap::Reset();
    }

    // The rig as the scene builds it: controller, look pivot, camera.
    CameraController* MakeRig() {
        GameObject* rig = world.CreateGameObject("Kamera");
        // The rig stays inactive until the pivot and camera hang below it and CameraLooks is set,
        // so it first becomes active as a whole.
        rig->SetActive(false);
        controller = rig->AddComponent<CameraController>();
        controller->CameraLooks = looks;
        GameObject* pivot = world.CreateGameObject("Pivot");
        pivot->transform().SetParent(&rig->transform());
        rotate = pivot->AddComponent<CamRotate>();
        GameObject* eye = world.CreateGameObject("Utama");
        eye->transform().SetParent(&pivot->transform());
        camera = eye->AddComponent<Camera>();
        rig->SetActive(true);
        world.Step();  // Start
        return controller;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }
    // Key C goes down for one frame.
    void PressC() {
        keys.KeyPressed(KeyCode::C);
        // BeginFrame turns the queued press into this frame's input, so it has to come before the
        // step that reads it.
        keys.BeginFrame(0.f);
        Input::SetState(&keys);
        world.Step();
        keys.KeyReleased(KeyCode::C);
        // Takes in the release without stepping the world, so that the next PressC counts as a new
        // press and not as a key still held.
        keys.BeginFrame(0.f);
    }
    Transform& rig() { return controller->transform(); }

    World world;
    InputState keys;
    GameObject* vehicle = nullptr;
    VehicleManager* fittings = nullptr;
    GameObject* spion = nullptr;
    GameObject* looks = nullptr;
    CameraController* controller = nullptr;
    CamRotate* rotate = nullptr;
    Camera* camera = nullptr;
};

TEST_F(CameraRigTest, KeyCCyclesTheModesAndShowsTheMirrorAndLooksOnlyInTheDriversSeat) {
    MakeRig();
    EXPECT_EQ(controller->mode, Mode::Follow);
    EXPECT_FALSE(spion->activeSelf()) << "the mirror starts hidden";
    // No trackside posts in this world: the cycle goes from the orbit to the seat.
    struct Step {
        // The mode expected after one more press, and whether the mirror and the look buttons are
        // then showing.
        Mode mode;
        bool extras;
    };
    // Three presses go round from Follow back to Follow; the fourth shows that the cycle starts
    // over in the same order.
    for (const Step& s : {Step{Mode::Orbit, false}, Step{Mode::Driver, true}, Step{Mode::Follow, false},
                          Step{Mode::Orbit, false}}) {
        PressC();
        EXPECT_EQ(controller->mode, s.mode);
        EXPECT_EQ(spion->activeSelf(), s.extras);
        EXPECT_EQ(looks->activeSelf(), s.extras);
    }
}

TEST_F(CameraRigTest, HudSelectionsChangeOnlyTheModeAndTheOrbitHidesTheExtras) {
    MakeRig();
    // Chosen directly, the seat leaves the mirror and look buttons as they were; the cycle below
    // reaches the same mode and does switch them on.
    controller->CameraSopir();
    Frames(1);
    EXPECT_EQ(controller->mode, Mode::Driver);
    EXPECT_FALSE(spion->activeSelf());
    EXPECT_FALSE(looks->activeSelf());
    // Starts again from Follow, since the cycle counts from the present mode: one step gives
    // Orbit, two give Driver.
    controller->CameraFollow();
    controller->NextCameraMode();
    controller->NextCameraMode();  // Orbit, then the seat: extras on
    ASSERT_TRUE(spion->activeSelf());
    controller->CameraOrbit();
    EXPECT_EQ(controller->mode, Mode::Orbit);
    EXPECT_FALSE(spion->activeSelf());
    EXPECT_FALSE(looks->activeSelf());
}

TEST_F(CameraRigTest, TheDriversSeatSitsAtTheDriverViewWithAWideView) {
    // Away from the origin and turned a quarter, local and world coordinates cannot be mistaken
    // for each other. Facing +x, the eye's offset (0.6, 2.5, 4) lands at (104, 7.5, 49.4).
    vehicle->transform().SetPositionAndRotation({100.f, 5.f, 50.f}, Quaternion::Euler(0, 90, 0));
    MakeRig();
    controller->CameraSopir();
    Frames(2);
    const Vector3 eye = fittings->driverView->position();
    EXPECT_LT(Vector3::Distance(rig().position(), eye), 1e-3f);
    EXPECT_NEAR(rig().eulerAngles().y, 90.f, 0.01f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 75.f);
}

TEST_F(CameraRigTest, AVehicleWithoutADriverViewIsFollowedFromBehindWithOneWarning) {
    fittings->driverView = nullptr;
    // Capturing starts before the rig exists, so a warning given while it starts up would be
    // counted too.
    LogCapture log;
    MakeRig();
    controller->CameraSopir();
    // Two seconds of frames with the seat missing: a warning repeated on each frame would give a
    // count near 120 and not 1.
    Frames(120);
    int warnings = 0;
    for (const LogLine& line : log.lines())
        warnings += line.level == LogLevel::Warning && line.text.find("no driverView") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    // Measured in the vehicle's own space, where behind is negative z whichever way it faces.
    const Vector3 local = vehicle->transform().InverseTransformPoint(rig().position());
    EXPECT_NEAR(local.z, -12.f, 0.5f) << "at the vehicle's view distance behind it";
    EXPECT_GT(local.y, 1.f);
}

TEST_F(CameraRigTest, TheChaseViewTurnsWithTheWayTheVehicleMoves) {
    MakeRig();
    // The vehicle faces north but is pushed east (a skid, or reversing when negative).
    struct Case {
        // vx is the speed along world x in metres per second, and yaw the heading the view should
        // settle on. The third case repeats the first one's motion with followVelocity off, and
        // the view stays behind the way the vehicle faces, at 0 degrees.
        float vx;
        bool followVelocity;
        float yaw;
    };
    for (const Case& c : {Case{10.f, true, 90.f}, Case{-10.f, true, 270.f}, Case{10.f, false, 0.f}}) {
        SCOPED_TRACE(c.vx);
        controller->Follow.followVelocity = c.followVelocity;
        vehicle->transform().SetPositionAndRotation({0, 0, 0}, Quaternion::identity());
        // The reset follows the move back to the origin, so a case does not begin with the view
        // the last one ended on.
        controller->ResetCamera();
        // Five seconds at 60 frames per second, which gives the smoothing time to settle. At 10
        // m/s the vehicle moves about 0.17 m a frame and 50 m in all.
        for (int i = 0; i < 300; ++i) {
            vehicle->transform().SetPosition(vehicle->transform().position() + Vector3(c.vx / 60.f, 0, 0));
            world.Step();
        }
        // DeltaAngle compares round the circle, so a heading of -90 would match the expected 270.
        EXPECT_NEAR(Mathf::DeltaAngle(rig().eulerAngles().y, c.yaw), 0.f, 2.f);
        const Vector3 behind = vehicle->transform().position() - rig().position();
        // The distance is taken over the ground, from x and z alone; the height has its own check
        // below.
        EXPECT_NEAR(Vector2(behind.x, behind.z).magnitude(), 12.f, 0.6f);
        EXPECT_NEAR(rig().position().y, 4.f, 0.3f) << "the vehicle's view height";
    }
}

TEST_F(CameraRigTest, APlacementIsTakenAtOnceNotChased) {
    MakeRig();
    Frames(60);
    vehicle->transform().SetPosition({3000.f, 0.f, 0.f});
    // A single frame is the point here: a camera that smoothed its way over the 3000 m would still
    // be far from the vehicle.
    Frames(1);
    const Vector3 local = vehicle->transform().InverseTransformPoint(rig().position());
    EXPECT_NEAR(local.z, -12.f, 1.f);
    EXPECT_NEAR(local.x, 0.f, 1.f);
}

TEST_F(CameraRigTest, OrbitPitchStaysBetweenTwoAndEightyDegrees) {
    MakeRig();
    controller->CameraOrbit();
    Frames(1);
    for (float push : {-500.f, 500.f, -3.f}) {
        // A positive velocity lowers the pitch and a negative one raises it, as the exact checks
        // below show: 500 ends at 2 degrees and -500 at 80.
        controller->Orbit.velocityY = push;
        Frames(10);
        EXPECT_GE(controller->Orbit.rotationXAxis, 2.f);
        EXPECT_LE(controller->Orbit.rotationXAxis, 80.f);
    }
    // The loop above would also pass if the pitch hardly moved; these two pushes prove that each
    // limit is reached, and within one frame.
    controller->Orbit.velocityY = 500.f;
    Frames(1);
    EXPECT_FLOAT_EQ(controller->Orbit.rotationXAxis, 2.f);
    controller->Orbit.velocityY = -500.f;
    Frames(1);
    EXPECT_FLOAT_EQ(controller->Orbit.rotationXAxis, 80.f);
}

TEST_F(CameraRigTest, TheMouseWheelZoomsTheOrbitWithinItsLimits) {
    MakeRig();
    controller->CameraOrbit();
    Frames(1);
    const float start = controller->Orbit.distance;
    auto scroll = [&](float notches) {
        // The notches are queued, then made current by BeginFrame, and only then does the world
        // step read them.
        keys.MouseScrolled({0.f, notches});
        keys.BeginFrame(0.f);
        Input::SetState(&keys);
        world.Step();
        keys.BeginFrame(0.f);  // the wheel's notches last one frame
    };
    scroll(2.f);
    EXPECT_LT(controller->Orbit.distance, start);
    const float after = controller->Orbit.distance;
    world.Step();
    EXPECT_FLOAT_EQ(controller->Orbit.distance, after) << "no notches, no zoom";
    // Two hundred notches each way, far more than the range needs, so the distance must come to
    // rest on the limits: 3 m nearest, 50 m farthest.
    for (int i = 0; i < 40; ++i) scroll(5.f);
    EXPECT_FLOAT_EQ(controller->Orbit.distance, 3.f);
    for (int i = 0; i < 40; ++i) scroll(-5.f);
    EXPECT_FLOAT_EQ(controller->Orbit.distance, 50.f);
}

TEST_F(CameraRigTest, APinchOverTheHudDoesNotZoomButOneOverTheRoadDoes) {
    Canvas::SetScreenSize({1280.f, 720.f});
    GameObject* canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* button = world.CreateGameObject("Tombol");
    button->transform().SetParent(&canvas->transform());
    auto* rect = button->AddComponent<RectTransform>();
    // Anchors and pivot at zero pin the button to the bottom-left corner, so it covers 0 to 400
    // pixels on both axes. The first pinch has its fingers at x = 100 and 300, both on it; the
    // second at 800 and 1000, both clear of it.
    rect->SetAnchorMin({0.f, 0.f});
    rect->SetAnchorMax({0.f, 0.f});
    rect->SetPivot({0.f, 0.f});
    rect->SetSizeDelta({400.f, 400.f});
    button->AddComponent<Image>();
    GameObject* events = world.CreateGameObject("EventSystem");
    auto* eventSystem = events->AddComponent<EventSystem>();
    MakeRig();
    controller->CameraOrbit();
    Frames(1);
    auto pinch = [&](Vector2 at) {
        InputState touches;
        touches.TouchDown(1, at);
        touches.TouchDown(2, at + Vector2(200.f, 0.f));
        touches.BeginFrame(0.f);
        // The event system hears of the fingers before the world steps, so it already knows what
        // lies under them when the rig reads the pinch.
        for (const Touch& t : touches.touches()) eventSystem->Process({t.fingerId, t.position, PointerPhase::Began, {}});
        // The gap between the fingers shrinks from 200 to 160 pixels.
        touches.TouchMoved(1, at + Vector2(40.f, 0.f));  // the fingers close in
        touches.BeginFrame(0.02f);
        Input::SetState(&touches);
        const float before = controller->Orbit.distance;
        world.Step();
        // `touches` is local to this lambda, so Input must let go of it before the lambda returns.
        Input::SetState(nullptr);
        // Both pinches use fingers 1 and 2; ending them here keeps the first pinch's hold on the
        // button from carrying over to the second.
        for (const Touch& t : touches.touches()) eventSystem->Process({t.fingerId, t.position, PointerPhase::Ended, {}});
        world.Step();
        return controller->Orbit.distance - before;
    };
    EXPECT_FLOAT_EQ(pinch({100.f, 100.f}), 0.f) << "over the button";
    EXPECT_GT(pinch({800.f, 500.f}), 0.f) << "fingers closing in zoom out";
}

TEST_F(CameraRigTest, TheOrbitStaysOnThisSideOfAWallAndIgnoresTheVehicle) {
    PhysicsSystem physics(world);
    // The box reaches 6 m either way from the vehicle's middle, so a cast backwards from there
    // starts inside it and would be stopped at once if the vehicle counted as an obstacle.
    vehicle->AddComponent<BoxCollider>()->SetSize({2.5f, 3.f, 12.f});
    vehicle->AddComponent<Rigidbody>()->SetIsKinematic(true);
    vehicle->AddComponent<VehicleController>();
    GameObject* wall = world.CreateGameObject("Tembok");
    // The wall is 1 m thick and centred at 8 m, which puts its near face 7.5 m behind the vehicle.
    wall->transform().SetPosition({0.f, 0.f, -8.f});
    wall->AddComponent<BoxCollider>()->SetSize({40.f, 40.f, 1.f});
    MakeRig();
    // The checks measure from the vehicle's position, so the orbit has to turn about that point
    // and not about the centre of mass.
    controller->followCenterOfMass = false;
    controller->CameraOrbit();
    Frames(2);
    // Looking north from behind: the wall is 7.5 m back, the free orbit would be 12 m.
    controller->Orbit.rotationYAxis = 0.f;
    // Both distances are set because a single frame runs before the reach is measured.
    controller->Orbit.distance = 12.f;
    controller->Orbit.m_orbitDistance = 12.f;
    Frames(1);
    const float reach = Vector3::Distance(rig().position(), vehicle->transform().position());
    EXPECT_LT(reach, 7.5f);
    // Stopping short of the wall is not enough: the view must also stay within a metre of its face
    // and not collapse onto the vehicle.
    EXPECT_GT(reach, 6.5f);
    // The same scene without the cast goes out to the full 12 m, so it was the wall that held the
    // camera in.
    controller->cameraCollisions = false;
    Frames(1);
    EXPECT_NEAR(Vector3::Distance(rig().position(), vehicle->transform().position()), 12.f, 0.1f);
}

TEST(CameraCinematicTest, TheTracksideViewZoomsInAsTheVehicleGoesAway) {
    struct Case {
        float distance, fieldOfView;
    };
    // The expected angles fit 60 - 1400 / distance with a floor of 40. At 140 m that is 60 - 10 =
    // 50 and at 700 m it is 58; at 10 m it would be -80, so 40 holds.
    for (const Case& c : {Case{10.f, 40.f}, Case{70.f, 40.f}, Case{140.f, 50.f}, Case{700.f, 58.f}}) {
        SCOPED_TRACE(c.distance);
        EXPECT_NEAR(CameraCinematic::FieldOfViewAt(c.distance), c.fieldOfView, 0.01f);
    }
}

TEST_F(CameraRigTest, LookingRightAndBackReturnsThePivotAndDoesNothingWhenForward) {
    MakeRig();
    // A release that no press came before: the pivot must stay where it is and not start a turn.
    rotate->NoKanan();
    Frames(3);
    EXPECT_NEAR(rotate->transform().localEulerAngles().y, 0.f, 0.01f);
    EXPECT_FALSE(rotate->isRotating);
    rotate->KeKanan();
    EXPECT_TRUE(rotate->isRotating);
    // Twelve frames, a fifth of a second, are enough for the whole 50 degree turn.
    Frames(12);
    EXPECT_NEAR(rotate->transform().localEulerAngles().y, 50.f, 0.01f);
    rotate->NoKanan();
    Frames(12);
    // An angle a hair below zero may read as almost 360, so the return is compared round the
    // circle.
    EXPECT_NEAR(Mathf::DeltaAngle(0.f, rotate->transform().localEulerAngles().y), 0.f, 0.01f);
    EXPECT_FALSE(rotate->isRotating);
}

TEST_F(CameraRigTest, LeavingTheSeatFacesTheViewForwardAgain) {
    MakeRig();
    controller->CameraSopir();
    Frames(1);
    rotate->KeKiri();
    Frames(12);
    controller->CameraFollow();
    // One frame, where the buttons' turn is given twelve: leaving the seat has to put the pivot
    // forward without a slow swing back.
    Frames(1);
    EXPECT_NEAR(rotate->transform().localEulerAngles().y, 0.f, 0.01f);
}

TEST(MirrorClipTest, TheMirrorLooksBackFromTheVehiclesRearFace) {
    struct Case {
        // The expected plane is eyeZ - rearZ plus the 0.3 margin: 5 + 6 + 0.3 = 11.3 for the
        // coach. An eye level with the rear face keeps just the margin.
        float eyeZ, rearZ, nearPlane;
    };
    // A coach's driver 5 m ahead of the middle of a 12 m box; a minibus; an eye at the back.
    for (const Case& c : {Case{5.f, -6.f, 11.3f}, Case{0.9f, -2.3f, 3.5f}, Case{-6.f, -6.f, 0.3f}}) {
        SCOPED_TRACE(c.eyeZ);
        EXPECT_NEAR(MirrorClip::NearPlane(c.eyeZ, c.rearZ, 0.3f), c.nearPlane, 1e-4f);
    }
}

TEST(CamInvertTest, TheMirrorFlipsItsImageAndCullsTheOtherWayWhileItDraws) {
    World world;
    GameObject* mirror = world.CreateGameObject("KameraSpion");
    auto* camera = mirror->AddComponent<Camera>();
    auto* invert = mirror->AddComponent<CamInvert>();
    // The component finds the camera on its own object, so the camera has to be added first.
    EXPECT_EQ(invert->cam.get(), camera);
    // Kept from before the first flip, so both passes compare with the unflipped matrix; a flip
    // laid on a flip would bring back the plain sign.
    const Matrix4x4 plain = camera->projectionMatrix();
    for (int frame = 0; frame < 2; ++frame) {  // the flip is made afresh, never twice
        invert->OnPreCull(*camera);
        // Element (0, 0) scales x, so its sign swaps left and right, while (1, 1) unchanged keeps
        // the image upright.
        EXPECT_FLOAT_EQ(camera->projectionMatrix()(0, 0), -plain(0, 0));
        EXPECT_FLOAT_EQ(camera->projectionMatrix()(1, 1), plain(1, 1));
    }
    // Mirroring reverses the winding of the triangles, so culling must be inverted while this
    // camera draws. The setting is global and has to be put back afterwards, or other cameras
    // would draw inside out.
    invert->OnPreRender(*camera);
    EXPECT_TRUE(RenderState::invertCulling());
    invert->OnPostRender(*camera);
    EXPECT_FALSE(RenderState::invertCulling());
}

}  // namespace
}  // namespace lintas
