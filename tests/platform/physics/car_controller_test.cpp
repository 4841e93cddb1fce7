// The traffic car controller: input ranges, driving, braking into reverse, the hand brake,
// and its wheel list with grounded counts when the car is upright or on its side.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_scene.h"
#include "platform/physics/car_controller.h"
#include "platform/physics/wheel_collider.h"

namespace lintas {
namespace {

// Drives a complete car through CarController and checks what comes out at the wheels and in the
// motion. MakeCar builds a body, a box and four child wheels and adds the controller last, once
// the wheels are in place. Hold then repeats Move and Step, so an input lasts for a given time,
// and tests read speed, wheel spin or position afterwards. Tests that drive first run Step(20),
// 0.4 s, to let the car settle on its wheels. The road's top is at y = 0.
class Car : public ::testing::Test, public physics_test::PhysicsScene {
protected:
    void SetUp() override { Box("Road", {0, -0.5f, 0}, {2000, 1, 2000}); }

    CarController* MakeCar(Vector3 at = {0, 0.2f, 0}, Quaternion turn = Quaternion::identity()) {
        GameObject* car = world.CreateGameObject("Car");
        car->transform().SetPositionAndRotation(at, turn);
        car->AddComponent<Rigidbody>()->SetMass(1200.f);
        auto* box = car->AddComponent<BoxCollider>();
        // The box spans local y from 0.5 to 1.7. Its underside stays clear of the road, so the
        // wheels carry an upright car, while an overturned one lands on its roof.
        box->SetSize({1.8f, 1.2f, 4.2f});
        box->SetCenter({0, 1.1f, 0});
        // Rear wheels first, so the list's order is the controller's doing.
        for (Vector3 p : {Vector3(-0.8f, 0.6f, -1.3f), Vector3(0.8f, 0.6f, -1.3f),
                          Vector3(-0.8f, 0.6f, 1.3f), Vector3(0.8f, 0.6f, 1.3f)}) {
            GameObject* w = world.CreateGameObject("Wheel");
            w->transform().SetParent(&car->transform(), false);
            w->transform().SetLocalPosition(p);
            w->AddComponent<WheelCollider>()->settings.radius = 0.34f;
        }
        return car->AddComponent<CarController>();
    }

    void Hold(CarController* c, float seconds, float accel, float footbrake = 0.f,
              float handbrake = 0.f, float steering = 0.f) {
        // The increment matches the fixed step of 0.02 s, so 4 seconds come to about 200 rounds.
        // Move comes before Step so that each step already runs with the wanted input.
        for (float t = 0.f; t < seconds; t += 0.02f) {
            c->Move(accel, footbrake, handbrake, steering);
            Step();
        }
    }
};

TEST_F(Car, InputsAreClampedToTheirRanges) {
    CarController* car = MakeCar();
    struct Case {
        float in[4];
        float out[4];
    };
    // The order is accel, footbrake, handbrake, steering. The footbrake runs from -1 to 0, so +0.5
    // in the second case becomes 0 and -3 in the first becomes -1. Accel and handbrake keep to
    // 0..1, steering to -1..1.
    const Case cases[] = {
        {{2.f, -3.f, 5.f, -9.f}, {1.f, -1.f, 1.f, -1.f}},
        {{-1.f, 0.5f, -2.f, 0.4f}, {0.f, 0.f, 0.f, 0.4f}},
        {{0.3f, -0.2f, 0.7f, 1.f}, {0.3f, -0.2f, 0.7f, 1.f}},
    };
    for (const Case& c : cases) {
        car->Move(c.in[0], c.in[1], c.in[2], c.in[3]);
        EXPECT_FLOAT_EQ(car->accelInput(), c.out[0]);
        EXPECT_FLOAT_EQ(car->brakeInput(), c.out[1]);
        EXPECT_FLOAT_EQ(car->handbrakeInput(), c.out[2]);
        EXPECT_FLOAT_EQ(car->steerInput(), c.out[3]);
        const auto& wheels = car->wheelColliders();
        // The wheel angle is read straight after Move, with no step between. Steering of 0.4 gives
        // 0.4 times maxSteerAngle at the front.
        EXPECT_FLOAT_EQ(wheels[0]->steerAngle(), c.out[3] * car->maxSteerAngle) << "front steers";
        EXPECT_FLOAT_EQ(wheels[3]->steerAngle(), 0.f) << "rear does not";
    }
}

TEST_F(Car, WheelListPutsTheFrontFirstAndCountsWheelsOnTheGround) {
    CarController* car = MakeCar();
    Step(20);
    const auto& wheels = car->wheelColliders();
    ASSERT_EQ(wheels.size(), 4u);
    EXPECT_GT(wheels[0]->localPosition().z, 0.f);
    EXPECT_GT(wheels[1]->localPosition().z, 0.f);
    EXPECT_LT(wheels[2]->localPosition().z, 0.f);
    EXPECT_EQ(car->GroundedWheelCount(), 4);

    // Overturned onto its roof: no wheel finds the ground.
    CarController* flipped = MakeCar({20, 2.5f, 0}, Quaternion::Euler(0, 0, 180));
    Step(60);
    EXPECT_EQ(flipped->GroundedWheelCount(), 0);
    EXPECT_LT(flipped->transform().up().y, -0.9f);
}

TEST_F(Car, DrivesBrakesThenBacksUpOnTheFootbrake) {
    CarController* car = MakeCar();
    Step(20);
    Hold(car, 4.f, 1.f);
    const float cruising = car->speed();
    EXPECT_GT(cruising, 5.f);
    EXPECT_LE(car->speed(), car->topSpeed + 0.01f);
    Hold(car, 0.5f, 0.f, -1.f);
    EXPECT_LT(car->speed(), cruising - 2.f) << "the footbrake slows first";
    // The same pedal value is simply held on. Speed is signed, so a negative value shows that the
    // car has passed through standstill and is moving backwards.
    Hold(car, 6.f, 0.f, -1.f);
    EXPECT_LT(car->speed(), -0.5f) << "then reverses";
}

TEST_F(Car, HandbrakeLocksTheRearWheelsOnly) {
    CarController* car = MakeCar();
    Step(20);
    Hold(car, 3.f, 1.f);
    // About ten steps are enough to stop the rear wheels, yet short enough that the car is still
    // rolling and the front wheels still turn.
    Hold(car, 0.2f, 0.f, 0.f, 1.f);
    const auto& wheels = car->wheelColliders();
    EXPECT_NEAR(wheels[3]->angularVelocity(), 0.f, 0.5f);
    EXPECT_GT(wheels[0]->angularVelocity(), 5.f) << "front keeps rolling";
}

TEST_F(Car, SteeringTurnsTheCar) {
    CarController* car = MakeCar();
    Step(20);
    Hold(car, 4.f, 0.6f, 0.f, 0.f, 1.f);
    EXPECT_GT(car->transform().position().x, 1.f) << "positive steering turns right";
    EXPECT_GT(car->GroundedWheelCount(), 2);
}

}  // namespace
}  // namespace lintas
