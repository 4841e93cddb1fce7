// Ray-cast wheels on a bare box body: resting without creep, driving, braking, holding on a
// slope and sliding once the tyres give up.
#include "platform/physics/wheel_solver.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

#include "platform/physics/physics_world.h"

namespace lintas {
namespace {

// Shared by the wheel solver and the world, which have to advance by the same time.
constexpr float kStep = 0.02f;

// A 1200 kg box on four wheels over a plane tilted by `slopeDeg` about x (uphill toward +z).
class Cart {
public:
    explicit Cart(float slopeDeg = 0.f, float groundGrip = 1.f) : grip_(groundGrip) {
        const btQuaternion tilt(btVector3(1, 0, 0), -slopeDeg * SIMD_RADS_PER_DEG);
        ground_.setCollisionShape(&plane_);
        ground_.setWorldTransform(btTransform(tilt, btVector3(0, 0, 0)));
        world_.AddStatic(&ground_, &groundTag_);

        btVector3 inertia;
        box_.calculateLocalInertia(1200.f, inertia);
        body_ = std::make_unique<btRigidBody>(1200.f, nullptr, &box_, inertia);
        body_->setWorldTransform(btTransform(tilt, btVector3(0, 0.9f, 0)));
        // The body may not fall asleep, so stillness at rest has to come from the wheel solver and
        // not from Bullet's sleeping.
        body_->setActivationState(DISABLE_DEACTIVATION);
        bodyTag_.attachedToBody = true;
        world_.AddBody(body_.get(), &bodyTag_);
        settings_.spring = 40000.f;
        settings_.damper = 5000.f;
        // Without rolling resistance an unbraked cart is free to roll, so the slope test can tell
        // brakes from their absence.
        settings_.rollingResistance = 0.f;
    }
    // The body and the ground are declared after the world and die before it, so they are taken
    // out first.
    ~Cart() {
        world_.Remove(body_.get());
        world_.Remove(&ground_);
    }

    // Builds each wheel's frame from the current pose, looks for ground with a ray, lets
    // SolveWheels act on the body and then has the world move it. The torques go to each of the
    // four wheels, not to the cart as a whole.
    void Step(float motor = 0.f, float brake = 0.f) {
        const btTransform& t = body_->getWorldTransform();
        const btVector3 mounts[4] = {
            {-0.8f, -0.1f, 1.2f}, {0.8f, -0.1f, 1.2f}, {-0.8f, -0.1f, -1.2f}, {0.8f, -0.1f, -1.2f}};
        std::array<WheelSim, 4> sims;
        for (int i = 0; i < 4; ++i) {
            WheelSim& w = sims[i];
            w.settings = &settings_;
            // The sims are rebuilt in each step; what a wheel has to remember, such as its spin,
            // carries over in `states`.
            w.state = &states[i];
            w.frame.mount = t * mounts[i];
            w.frame.up = t.getBasis().getColumn(1);
            w.frame.forward = t.getBasis().getColumn(2);
            w.motorTorque = motor;
            w.brakeTorque = brake;
            WorldHit hit;
            CastFilter filter;
            // The mounts lie inside the body's own box, so the rays start within it and have to
            // leave it out.
            filter.ignore = body_.get();
            // The ray's end is asked for once the wheel's frame and settings are filled in. A miss
            // leaves `ground` at its default.
            if (world_.Raycast(w.frame.mount, WheelRayEnd(w), filter, hit)) {
                w.ground = {true, hit.distance, hit.point, hit.normal, hit.object, grip_};
            }
        }
        SolveWheels(*body_, sims, world_.gravity(), kStep);
        world_.Step(kStep);
    }
    void Run(float seconds, float motor = 0.f, float brake = 0.f) {
        for (float t = 0.f; t < seconds; t += kStep) Step(motor, brake);
    }

    btVector3 position() const { return body_->getWorldTransform().getOrigin(); }
    btVector3 velocity() const { return body_->getLinearVelocity(); }
    btRigidBody& body() { return *body_; }

    std::array<WheelState, 4> states{};

private:
    float grip_;
    PhysicsWorld world_;
    btStaticPlaneShape plane_{btVector3(0, 1, 0), 0};
    btCollisionObject ground_;
    PhysicsTag groundTag_;
    btBoxShape box_{btVector3(0.9f, 0.3f, 1.5f)};
    std::unique_ptr<btRigidBody> body_;
    PhysicsTag bodyTag_;
    WheelSettings settings_;
};

TEST(WheelSolver, SettlesOnTheSpringsAndStaysPut) {
    Cart cart;
    cart.Run(3.f);
    const btVector3 settled = cart.position();
    cart.Run(10.f);
    EXPECT_LT((cart.position() - settled).length(), 1e-3f) << "creep at rest";
    EXPECT_LT(cart.velocity().length(), 1e-3f) << "jitter at rest";
    float load = 0.f;
    for (const WheelState& s : cart.states) {
        EXPECT_TRUE(s.grounded);
        load += s.load;
    }
    // 1200 * 9.81 is 11772 N over the four wheels, and the 2 % allowed is about 235 N.
    EXPECT_NEAR(load, 1200.f * 9.81f, 1200.f * 9.81f * 0.02f) << "springs carry the weight";
}

TEST(WheelSolver, MotorDrivesForwardAndBrakesStopIt) {
    Cart cart;
    cart.Run(1.f);
    cart.Run(4.f, 400.f);
    const float speed = cart.velocity().z();
    EXPECT_GT(speed, 4.f);
    EXPECT_LT(std::abs(cart.velocity().x()), 0.05f) << "drives straight";
    EXPECT_GT(cart.states[0].angularVelocity, 0.f);
    // At a radius of 0.5, spin times radius is the speed of the tread, which matches the road
    // speed when a tyre rolls.
    EXPECT_NEAR(cart.states[0].angularVelocity * 0.5f, speed, 0.2f) << "tyres roll, not slide";
    cart.Run(4.f, 0.f, 3000.f);
    EXPECT_LT(cart.velocity().length(), 0.01f);
}

TEST(WheelSolver, BrakesHoldOnASlopeWithoutCreeping) {
    // On 8 degrees the downhill pull is 1200 * 9.81 * sin(8), about 1640 N, which the braked tyres
    // must hold for 10 s. Left free, the same pull adds up to about 1.4 m/s each second.
    Cart cart(8.f);
    cart.Run(2.f, 0.f, 2000.f);
    const btVector3 held = cart.position();
    cart.Run(10.f, 0.f, 2000.f);
    EXPECT_LT((cart.position() - held).length(), 0.01f);
    Cart loose(8.f);
    loose.Run(4.f);
    EXPECT_LT(loose.velocity().z(), -1.f) << "without brakes it rolls downhill";
}

TEST(WheelSolver, SlipGrowsWhenTheGroundGivesUp) {
    Cart grippy;
    grippy.Run(1.f);
    grippy.Run(1.f, 400.f);
    // Torque and times are those of the first cart; a grip of 0.05 instead of 1 is the difference.
    Cart slick(0.f, 0.05f);
    slick.Run(1.f);
    slick.Run(1.f, 400.f);
    EXPECT_LT(grippy.states[0].combinedSlip(), 0.1f);
    EXPECT_GT(slick.states[0].combinedSlip(), 2.f) << "wheels spin on ice";
    EXPECT_LT(slick.velocity().z(), grippy.velocity().z());
}

TEST(WheelSolver, SideFrictionStopsASidewaysSlide) {
    Cart cart;
    cart.Run(1.f);
    // Set directly on the body, square to the wheels' rolling direction, so neither motor nor
    // brakes take part in stopping it.
    cart.body().setLinearVelocity(btVector3(3.f, 0, 0));
    cart.Run(2.f);
    EXPECT_LT(std::abs(cart.velocity().x()), 0.01f) << "no lasting drift after the body rocks";
}

}  // namespace
}  // namespace lintas
