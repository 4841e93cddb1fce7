// VehiclelInput: the forward/reverse table, the tilt feed, where steering is read from, and
// the steering axis living exactly as long as the component is enabled.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/input/headless_input.h"
#include "platform/input/input_system.h"
#include "platform/input/touch_input.h"
#include "platform/input/virtual_input.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/prefs/player_prefs.h"
#include "vehicle/vehiclel_input.h"

namespace lintas {
namespace {

// The speed and the pedal direction together decide between throttle and brake. A pedal pushed
// against the roll brakes, so 5 with -1 gives brake 1; the same pedal at rest gives throttle -1,
// which is reverse. Brake is reported as a positive amount whichever way the vehicle rolls.
TEST(VehiclelInputPedals, OnePedalAxisBrakesAgainstTheRollAndDrivesOtherwise) {
    struct Case {
        float speed, vertical, throttle, brake;
    };
    const Case cases[] = {
        {0.f, -1.f, -1.f, 0.f},     // at rest, pedal back: reverse
        {5.f, -1.f, 0.f, 1.f},      // rolling forward: brake
        {-2.f, 0.5f, 0.f, 0.5f},    // rolling back, pedal forward: brake first
        {-0.05f, 0.5f, 0.5f, 0.f},  // barely rolling back: drive
        {0.1f, 1.f, 1.f, 0.f},      // exactly 0.1 is not yet moving forward
        {0.f, 0.1f, 0.f, 0.f},      // input must exceed 0.1
        {0.f, -0.1f, 0.f, 0.f},    {3.f, 0.6f, 0.6f, 0.f}, {-3.f, -0.6f, -0.6f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "speed " << c.speed << " vertical " << c.vertical);
        // The signed axis is split into two amounts from 0 to 1, of which at most one is above
        // zero: -0.6 becomes forward 0 and reverse 0.6.
        PedalCommand out = VehiclelInput::ResolvePedals(c.speed, Mathf::Clamp01(c.vertical),
                                                        Mathf::Clamp01(-c.vertical));
        EXPECT_FLOAT_EQ(out.throttle, c.throttle);
        EXPECT_FLOAT_EQ(out.brake, c.brake);
    }
}

// The steer value is the tilt away from straight down, divided by 90 degrees. (0.5, -0.5) is 45
// degrees and gives 0.5; (1, 1) is 135 degrees, or 1.5, and is clamped to 1. A reading of all
// zeros has no direction and steers straight.
TEST(VehiclelInputTilt, AngleOverNinetyDegreesClamped) {
    struct Case {
        Vector3 a;
        float steer;
    };
    const Case cases[] = {{{0, -1, 0}, 0.f}, {{1, 0, 0}, 1.f}, {{-1, 0, 0}, -1.f},
                          {{0, 0, 0}, 0.f},  {{1, 1, 0}, 1.f}, {{0.5f, -0.5f, 0}, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a.x << "," << c.a.y << "," << c.a.z);
        EXPECT_NEAR(VehiclelInput::TiltSteer(c.a), c.steer, 1e-5f);
    }
}

// Runs the component in a small world with a headless input backend. Axes, touch feed and
// preferences are static state, so they are replaced or cleared both before and after each test.
class VehiclelInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Preferences go to a store in memory for the length of the test, and the store that was
        // there before is kept for TearDown to put back.
        previous_ = PlayerPrefs::Use(std::make_unique<MemoryPreferenceStore>());
        VirtualInput::Reset();
        TouchInput::Reset();
        // "Horizontal" is left out on purpose of the tests below: the component registers that
        // axis itself while it is enabled.
        for (const char* name : {"Vertical", "Jump"})
            VirtualInput::RegisterVirtualAxis(std::make_shared<VirtualAxis>(name));
        vehicle = world.CreateGameObject("Bus");
        auto* body = vehicle->AddComponent<Rigidbody>();
        // Keeps the vehicle at rest, so a backward pedal means reverse and not brake.
        body->SetIsKinematic(true);
        // The controller is added before a test adds the input component, which finds it on the
        // same object.
        controller = vehicle->AddComponent<VehicleController>();
    }
    void TearDown() override {
        VirtualInput::Reset();
        TouchInput::Reset();
        PlayerPrefs::Use(std::move(previous_));
    }
    void Frame() { world.Step(0.02f); }

    // Declaration order matters: the physics and input systems hold on to the world and the
    // backend, so they come after them and are destroyed first.
    World world;
    PhysicsSystem physics{world};
    HeadlessInput backend;
    InputSystem inputSystem{world, backend};
    GameObject* vehicle = nullptr;
    VehicleController* controller = nullptr;

private:
    std::unique_ptr<PreferenceStore> previous_;
};

// The vehicle is at rest, so a vertical of -1 becomes reverse 1 and throttle -1 with no brake. The
// hand brake axis is set to 2 to show that it is clamped to 1.
TEST_F(VehiclelInputTest, WritesTheFourInputsFromTheAxesAtEachPhysicsStep) {
    auto* input = vehicle->AddComponent<VehiclelInput>();
    EXPECT_EQ(input->target.get(), controller);
    TouchInput::SetAxis(AxisFeed::Control, "Horizontal", -0.4f);
    VirtualInput::SetAxis("Horizontal", 0.9f);  // the tilt axis: not read outside tilt mode
    VirtualInput::SetAxis("Vertical", -1.f);
    VirtualInput::SetAxis("Jump", 2.f);
    Frame();
    EXPECT_FLOAT_EQ(controller->steerInput, -0.4f);
    EXPECT_FLOAT_EQ(controller->throttleInput, -1.f);
    EXPECT_FLOAT_EQ(controller->brakeInput, 0.f);
    EXPECT_FLOAT_EQ(controller->handbrakeInput, 1.f);
    EXPECT_FLOAT_EQ(input->reverseInput, 1.f);
    EXPECT_FLOAT_EQ(input->forwardInput, 0.f);
}

TEST_F(VehiclelInputTest, TiltModeSteersFromTheAccelerometer) {
    // Stored before the component is added, so the mode is in place when it starts.
    PlayerPrefs::SetString("Setir", "Tilt");
    auto* input = vehicle->AddComponent<VehiclelInput>();
    // A decoy at full left: if tilt mode still read the touch feed, the result would be -1 instead
    // of 0.5.
    TouchInput::SetAxis(AxisFeed::Control, "Horizontal", -1.f);
    backend.SetAcceleration({0.5f, -0.5f, 0.f});
    Frame();
    Frame();  // the tilt feed runs per frame, the physics step reads it at the next one
    EXPECT_TRUE(input->Tilt);
    EXPECT_NEAR(controller->steerInput, 0.5f, 1e-5f);
}

// Registration follows enabling at once; no frame is run between the calls.
TEST_F(VehiclelInputTest, SteeringAxisExistsOnlyWhileEnabled) {
    auto* input = vehicle->AddComponent<VehiclelInput>();
    EXPECT_TRUE(VirtualInput::AxisExists("Horizontal"));
    input->SetEnabled(false);
    EXPECT_FALSE(VirtualInput::AxisExists("Horizontal"));
    input->SetEnabled(true);
    EXPECT_TRUE(VirtualInput::AxisExists("Horizontal"));
}

// A second vehicle with a controller stands in the same world and must stay untouched: the
// component does not look beyond its own object. Even forwardInput stays 0 with the axis at 1, so
// nothing is read without a target.
TEST_F(VehiclelInputTest, WithoutAControllerNothingIsWritten) {
    GameObject* bare = world.CreateGameObject("Bare");
    auto* input = bare->AddComponent<VehiclelInput>();
    VirtualInput::SetAxis("Vertical", 1.f);
    Frame();
    EXPECT_FALSE(input->target);
    EXPECT_FLOAT_EQ(input->forwardInput, 0.f);
    EXPECT_FLOAT_EQ(controller->throttleInput, 0.f);
}

}  // namespace
}  // namespace lintas
