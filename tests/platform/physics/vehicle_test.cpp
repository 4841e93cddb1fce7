// The player's vehicle on a flat yard: accelerating through the gears to its governed top
// speed, braking to a standstill without creep, reversing, staying upright in turns,
// impacts on hard and soft obstacles, tyre slip and the cast that ignores the vehicle.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "physics_scene.h"
#include "platform/physics/physics.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/wheel_collider.h"

namespace lintas {
namespace {

// The tests set pedal and steering inputs on the controller, step the whole scene and judge by
// position, speed and wheel data. Speeds are in m/s, hence the factor 3.6 wherever km/h is meant.
class Vehicle : public ::testing::Test, public physics_test::PhysicsScene {
protected:
    void SetUp() override {
        // The top is at y 0. The slab runs from z -1000 to 11000, so that the long full-throttle
        // runs stay on it.
        ground = Box("Ground", {0, -0.5f, 5000}, {400, 1, 12000});
        ground->GetComponent<BoxCollider>()->SetSharedMaterial(asphalt);
    }

    // A 12 m coach, origin on the ground between the axles, facing +z; with a tag axle
    // 1.4 m behind the driven one.
    VehicleController* Coach(Vector3 at = {0, 0.05f, 0}, bool tagAxle = false) {
        GameObject* coach = world.CreateGameObject("Coach");
        coach->transform().SetPosition(at);
        coach->AddComponent<Rigidbody>();
        // Box takes a world position, hence `at +`, while the wheels below are parented first and
        // then placed in local space.
        Box("Body", at + Vector3(0, 1.9f, 0), {2.5f, 2.2f, 12.f}, false, &coach->transform());
        // The order counts, because wheelState() is read by index: 0 and 1 are in front, 2 and 3
        // on the driven axle. A tag axle goes at the end so that these indices stay put.
        std::vector<Vector3> wheels = {Vector3(-1.0f, 0.65f, 3.8f), Vector3(1.0f, 0.65f, 3.8f),
                                       Vector3(-1.0f, 0.65f, -2.6f), Vector3(1.0f, 0.65f, -2.6f)};
        if (tagAxle) wheels.insert(wheels.end(), {Vector3(-1.0f, 0.65f, -4.f), Vector3(1.0f, 0.65f, -4.f)});
        for (Vector3 p : wheels) {
            GameObject* w = world.CreateGameObject("Wheel");
            w->transform().SetParent(&coach->transform(), false);
            w->transform().SetLocalPosition(p);
            w->AddComponent<WheelCollider>();
        }
        // Added last, when the collider and wheels are in place, since nothing here hands it the
        // wheels.
        return coach->AddComponent<VehicleController>();
    }

    void Drive(VehicleController* v, float seconds, float throttle, float brake = 0.f,
               float steer = 0.f, float handbrake = 0.f) {
        // Steps the whole scene but sets inputs on `v` alone. The last values stay on it
        // afterwards, so a vehicle driven earlier keeps its pedals where they were while another
        // is driven. A time of 0.02 gives one step.
        for (float t = 0.f; t < seconds; t += 0.02f) {
            v->throttleInput = throttle;
            v->brakeInput = brake;
            v->steerInput = steer;
            v->handbrakeInput = handbrake;
            Step();
        }
    }

    // Seconds of full throttle until the speed passes kmh (or the limit).
    float TimeTo(VehicleController* v, float kmh, float limit = 90.f) {
        // The result is 0 if the vehicle is already that fast, and about the limit if it never
        // gets there, so a test's upper bound catches a failure. Full throttle is still set on
        // return if any step ran.
        float t = 0.f;
        while (v->speed() * 3.6f < kmh && t < limit) {
            Drive(v, 0.02f, 1.f);
            t += 0.02f;
        }
        return t;
    }

    std::shared_ptr<PhysicMaterial> asphalt = PhysicMaterial::Make("Asphalt", SurfaceType::Hard);
    std::shared_ptr<PhysicMaterial> grass = PhysicMaterial::Make("Grass", SurfaceType::Soft, 0.6f);
    GameObject* ground = nullptr;
};

TEST_F(Vehicle, SettlesOnItsWheelsAndDoesNotCreepOrJitter) {
    VehicleController* v = Coach();
    Drive(v, 3.f, 0.f);
    const Vector3 rest = v->transform().position();
    Drive(v, 10.f, 0.f);
    EXPECT_LT(Vector3::Distance(v->transform().position(), rest), 0.005f);
    EXPECT_LT(std::fabs(v->speed()), 0.01f);
    EXPECT_NEAR(v->transform().up().y, 1.f, 1e-3f);
    EXPECT_TRUE(v->rigidbody()->IsSleeping()) << "a parked vehicle costs nothing";
    for (const WheelData& w : v->wheelState()) EXPECT_TRUE(w.grounded);
    v->throttleInput = 0.5f;
    Step(30);
    EXPECT_GT(v->speed(), 0.2f) << "the pedal wakes it";
}

TEST_F(Vehicle, AcceleratesThroughTheGearsToAGovernedTopSpeed) {
    VehicleController* v = Coach();
    Drive(v, 1.f, 0.f);
    const float to50 = TimeTo(v, 50.f);
    EXPECT_GT(to50, 6.f) << "a loaded coach is no sports car";
    EXPECT_LT(to50, 30.f);
    int highest = v->gear();
    // Ends at 99 km/h or after 3000 single steps, 60 s, with the gear sampled after each. The 20 s
    // of full throttle that follow show whether the top speed is held.
    for (int i = 0; i < 60 * 50 && v->speed() * 3.6f < 99.f; ++i) {
        Drive(v, 0.02f, 1.f);
        highest = std::max(highest, v->gear());
    }
    Drive(v, 20.f, 1.f);
    EXPECT_NEAR(v->speed() * 3.6f, 100.f, 6.f);
    // Forward gears count from 1, so the highest gear equals the number of ratios.
    EXPECT_EQ(highest, static_cast<int>(v->settings().gearbox.forwardRatios.size()));
    EXPECT_LE(v->engineRpm(), v->settings().engine.maxRpm * 1.05f);
    EXPECT_NEAR(v->transform().position().x, 0.f, 3.f) << "runs straight over 1.5 km";
    EXPECT_GT(v->transform().up().y, 0.99f);
}

TEST_F(Vehicle, TruckAndMinibusDriveToTheirOwnTopSpeeds) {
    struct Case {
        const char* preset;
        float minKmh, maxKmh;  // after a long full-throttle run
        float min50, max50;    // seconds from rest to 50 km/h
    };
    const Case cases[] = {{"truck", 82.f, 93.f, 5.f, 30.f}, {"minibus", 105.f, 118.f, 3.f, 15.f}};
    float x = 0.f;
    for (const Case& c : cases) {
        VehicleController* v = Coach({x, 0.05f, 0.f});
        VehicleSettings settings;
        ASSERT_TRUE(VehicleSettings::Preset(c.preset, settings));
        v->ApplySettings(settings);
        Drive(v, 1.f, 0.f);
        const float to50 = TimeTo(v, 50.f);
        EXPECT_GT(to50, c.min50) << c.preset;
        EXPECT_LT(to50, c.max50) << c.preset;
        Drive(v, 80.f, 1.f);
        EXPECT_GT(v->speed() * 3.6f, c.minKmh) << c.preset;
        EXPECT_LT(v->speed() * 3.6f, c.maxKmh) << c.preset;
        EXPECT_GT(v->transform().up().y, 0.99f) << c.preset;
        // The vehicle just tested keeps its throttle and runs on, so the next one gets its own
        // lane.
        x += 40.f;
    }
    VehicleSettings unknown;
    EXPECT_FALSE(VehicleSettings::Preset("tractor", unknown));
}

TEST_F(Vehicle, BrakesToAStopAndHoldsWithTheHandBrake) {
    VehicleController* v = Coach();
    Drive(v, 1.f, 0.f);
    TimeTo(v, 60.f);
    const float startZ = v->transform().position().z;
    // 60 km/h is 16.7 m/s, so stopping within 60 m takes a mean loss of over 2.3 m/s each second.
    // The 12 s outlast such a stop, so brakes that pushed the coach backwards would show as well.
    Drive(v, 12.f, 0.f, 1.f);
    EXPECT_LT(v->transform().position().z - startZ, 60.f) << "stopping distance from 60 km/h";
    EXPECT_LT(std::fabs(v->speed()), 0.05f);
    Drive(v, 2.f, 0.f, 0.f, 0.f, 1.f);  // the body settles back as the brakes let go
    const Vector3 stopped = v->transform().position();
    Drive(v, 5.f, 0.f, 0.f, 0.f, 1.f);
    EXPECT_LT(Vector3::Distance(v->transform().position(), stopped), 0.01f);
}

TEST_F(Vehicle, HandBrakeHoldsOnAHillAndReleasingLetsItRollBack) {
    // A 10 % grade rising toward +z, well away from the flat yard.
    GameObject* hill = Box("Hill", {0, -10.f, -300.f}, {40, 1, 200});
    // The tangent of 5.7 degrees is about 0.1, the 10 % grade. The negative angle about x lifts
    // the +z end.
    hill->transform().SetRotation(Quaternion::Euler(-5.7f, 0, 0));
    const float surface = -10.f + 0.5f;
    // Starts 0.3 above the hill's top at its centre and gets the same tilt, so that the wheels
    // come down together.
    VehicleController* v = Coach({0, surface + 0.3f, -300.f});
    v->transform().SetRotation(Quaternion::Euler(-5.7f, 0, 0));
    Drive(v, 3.f, 0.f, 0.f, 0.f, 1.f);
    const Vector3 parked = v->transform().position();
    Drive(v, 5.f, 0.f, 0.f, 0.f, 1.f);
    EXPECT_LT(Vector3::Distance(v->transform().position(), parked), 0.01f);
    // With the inputs at zero the hand brake is off. Speed is signed along the vehicle, so rolling
    // back is negative.
    Drive(v, 3.f, 0.f);
    EXPECT_LT(v->speed(), -0.5f) << "released, it rolls down";
}

TEST_F(Vehicle, NegativeThrottleReversesFromRestAndBrakesWhenRollingForward) {
    VehicleController* v = Coach();
    Drive(v, 1.f, 0.f);
    Drive(v, 8.f, -1.f);
    EXPECT_LT(v->speed(), -2.f);
    EXPECT_EQ(v->gear(), -1);
    EXPECT_GT(v->speed() * 3.6f, -22.f) << "reverse is slow";

    VehicleController* w = Coach({20, 0.05f, 0});
    Drive(w, 1.f, 0.f);
    TimeTo(w, 30.f);
    Drive(w, 10.f, -1.f);
    EXPECT_LT(w->speed(), 0.f) << "it stops first, then backs up";
    EXPECT_EQ(w->gear(), -1);
}

TEST_F(Vehicle, StaysUprightInAFullLockTurnAtSpeed) {
    VehicleController* v = Coach();
    Drive(v, 1.f, 0.f);
    TimeTo(v, 60.f);
    float lowestUp = 1.f;
    // 250 single steps, 5 s, so that the worst lean is caught even if the coach rights itself
    // later. An up.y of 0.95 is a lean of about 18 degrees.
    for (int i = 0; i < 250; ++i) {
        Drive(v, 0.02f, 0.5f, 0.f, 1.f);
        lowestUp = std::min(lowestUp, v->transform().up().y);
    }
    EXPECT_GT(lowestUp, 0.95f);
    EXPECT_GT(std::fabs(v->transform().position().x), 5.f) << "it did turn";
    EXPECT_GT(v->steerAngle(), 0.f);
    EXPECT_LT(v->steerAngle(), v->maxSteerAngle()) << "less lock at speed";
}

// Held straight, a tag axle scrubs against the driven one through a turn and eats the grip
// it pulls with; steered against the front it shares their turning centre.
TEST_F(Vehicle, TagAxleSteersAgainstTheFrontAndTheCoachPullsThroughATurn) {
    VehicleController* v = Coach({0, 0.05f, 0}, true);
    Drive(v, 1.f, 0.f);
    Drive(v, 20.f, 1.f, 0.f, 0.3f);
    // The tag axle is 1.4 behind the driven axle and the front one 6.4 ahead of it, which gives
    // -0.21875: at 10 degrees in front, the tag wheels turn about 2.2 degrees the other way.
    const float tag = -1.4f / 6.4f;
    for (const VehicleWheel& w : v->wheels) {
        const float z = w.collider->localPosition().z;
        // z 3.8 is the front, -2.6 the driven axle, which stays straight, and -4 the tag axle; the
        // limits 0 and -3 tell them apart.
        EXPECT_NEAR(w.collider->steerAngle(), z > 0.f ? v->steerAngle() : z < -3.f ? tag * v->steerAngle() : 0.f, 1e-4f)
            << "wheel at z " << z;
    }
    EXPECT_GT(v->speed() * 3.6f, 40.f) << "it gathers speed round the turn";
    EXPECT_GT(v->transform().up().y, 0.95f);
}

TEST_F(Vehicle, ReportsImpactsOnlyWithContactsOnAndTellsHardFromSoft) {
    struct Case {
        bool contacts;
        std::shared_ptr<PhysicMaterial> wall;
        // Read as a yes or no: 1 stands for at least one report, as a coach may touch the wall
        // more than once.
        int expectedHits;
        bool hard;
    };
    const Case cases[] = {
        {true, asphalt, 1, true}, {true, grass, 1, false}, {false, asphalt, 0, true}};
    float x = 0.f;
    for (const Case& c : cases) {
        VehicleController* v = Coach({x, 0.05f, 0});
        // The wall's near face is at z 29.5 and the coach's front at 6, which leaves 23.5 m to
        // gather speed.
        GameObject* wall = Box("Wall", {x, 1.5f, 30}, {6, 3, 1});
        wall->GetComponent<BoxCollider>()->SetSharedMaterial(c.wall);
        v->processContacts = c.contacts;
        std::vector<VehicleImpact> hits;
        v->AddImpactListener([&](const VehicleImpact& i) { hits.push_back(i); });
        Drive(v, 1.f, 0.f);
        Drive(v, 12.f, 0.6f);
        ASSERT_EQ(static_cast<int>(hits.size()) >= 1, c.expectedHits == 1) << "case " << x;
        if (!hits.empty()) {
            EXPECT_EQ(hits.front().isHard, c.hard);
            EXPECT_GT(hits.front().localPosition.z, 5.f) << "hit with the front";
            EXPECT_GT(hits.front().localVelocity.magnitude(), 1.f);
            EXPECT_EQ(hits.front().other, wall->GetComponent<BoxCollider>());
        }
        x += 40.f;
    }
}

TEST_F(Vehicle, WheelDataNamesTheGroundAndSlipShowsWhenTyresLock) {
    // The top is at y 0.05, 5 cm above the ground slab that runs on beneath it, so wheels here
    // meet grass and not asphalt.
    GameObject* field = Box("Field", {100, -0.45f, 0}, {40, 1, 400});
    field->GetComponent<BoxCollider>()->SetSharedMaterial(grass);
    VehicleController* road = Coach();
    VehicleController* soft = Coach({100, 0.1f, 0});
    soft->computeExtendedTireData = road->computeExtendedTireData = true;
    Drive(road, 1.f, 0.f);
    for (size_t i = 0; i < road->wheelState().size(); ++i) {
        EXPECT_EQ(road->wheelState()[i].groundMaterial, asphalt.get());
        EXPECT_EQ(soft->wheelState()[i].surfaceType, SurfaceType::Soft);
    }
    EXPECT_TRUE(road->wheelState()[2].isDriven);
    EXPECT_FALSE(road->wheelState()[0].isDriven);

    TimeTo(road, 50.f);
    float cruisingSlip = 0.f;
    for (const WheelData& w : road->wheelState())
        cruisingSlip = std::max(cruisingSlip, w.combinedTireSlip);
    EXPECT_LT(cruisingSlip, 1.f);
    Drive(road, 0.3f, 0.f, 0.f, 0.f, 1.f);  // rear wheels lock and slide
    EXPECT_GT(road->wheelState()[2].combinedTireSlip, 2.f);
    // Angular velocity times 0.52 is the speed of the tread in m/s. For a locked wheel it has to
    // be under half the road speed, and not clearly backwards.
    EXPECT_GT(road->wheelState()[2].angularVelocity * 0.52f, -0.5f);
    EXPECT_LT(road->wheelState()[2].angularVelocity * 0.52f, road->speed() * 0.5f);

    road->computeExtendedTireData = false;
    // The hand brake stays on, so the zero comes from the switch and not from tyres that grip
    // again.
    Drive(road, 0.1f, 0.f, 0.f, 0.f, 1.f);
    EXPECT_FLOAT_EQ(road->wheelState()[2].combinedTireSlip, 0.f);
}

TEST_F(Vehicle, CameraCastSeesPastTheVehicleItself) {
    VehicleController* v = Coach();
    Box("Shed", {0, 2, -20}, {10, 4, 1});
    Drive(v, 0.5f, 0.f);
    RaycastHit hit;
    // Starts about 4 m ahead of the coach's front and looks back through it. The shed's near face
    // is at z -19.5, so from z 10 it is 29.5 away.
    const Vector3 ahead = v->transform().position() + Vector3(0, 2, 10);
    ASSERT_TRUE(Physics::Raycast(ahead, {0, 0, -1}, hit, 50.f));
    EXPECT_EQ(hit.gameObject()->name(), "Body") << "a plain cast does hit it";
    EXPECT_EQ(hit.rigidbody, v->rigidbody());
    ASSERT_TRUE(
        v->CastIgnoringVehicle(ahead, {0, 0, -1}, 50.f, 0.f, PhysicsLayers::kDefaultCast, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Shed");
    EXPECT_NEAR(hit.distance, 29.5f, 0.1f);
    ASSERT_TRUE(
        v->CastIgnoringVehicle(ahead, {0, 0, -1}, 50.f, 0.5f, PhysicsLayers::kDefaultCast, hit));
    EXPECT_NEAR(hit.distance, 29.f, 0.1f) << "a sphere stops one radius short";
    // A reach of 20 ends at z -10, short of the shed, and the vehicle in between must not count.
    EXPECT_FALSE(
        v->CastIgnoringVehicle(ahead, {0, 0, -1}, 20.f, 0.f, PhysicsLayers::kDefaultCast, hit));
}

}  // namespace
}  // namespace lintas
