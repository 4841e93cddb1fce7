// Ray-cast wheels on one rigid body: spring-damper suspension and tyre friction solved
// together over the body's velocity, so the tyres hold a parked vehicle without creep or
// jitter and slide once the friction circle is exceeded. Forces go to the body before the
// world steps. Plain data over Bullet; the wheel components fill it.
// Depends on Bullet.
#pragma once

#include <span>

#include <btBulletDynamicsCommon.h>

namespace lintas {

struct WheelSettings {
    float radius = 0.5f;
    float mass = 20.f;                // kg; the spin inertia is that of a disc
    float suspensionDistance = 0.3f;  // travel, metres
    float spring = 35000.f;           // N/m
    float damper = 4500.f;            // N s/m
    float forwardGrip = 1.f;          // friction coefficient along the tyre
    float sidewaysGrip = 1.f;         // across it
    // How much of the tyre force's leverage about the centre of mass is kept (1 = applied at
    // the contact patch). Less keeps tall vehicles upright in turns.
    float rollInfluence = 1.f;
    float rollingResistance = 0.015f;  // fraction of the load, as a brake on the wheel

    [[nodiscard]] float inertia() const { return 0.5f * mass * radius * radius; }
};

// Where the wheel is this step, in world space. `forward` already includes the steer angle.
struct WheelFrame {
    btVector3 mount{0, 0, 0};  // top of the suspension travel
    btVector3 up{0, 1, 0};
    btVector3 forward{0, 0, 1};
};

struct WheelGround {
    bool hit = false;
    float distance = 0.f;  // along -up from the mount
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 1, 0};
    const btCollisionObject* object = nullptr;
    float grip = 1.f;  // the surface's friction multiplier
};

// State carried from step to step, and what the step found.
struct WheelState {
    bool grounded = false;
    float compression = 0.f;      // metres into the travel
    float angularVelocity = 0.f;  // rad/s, positive rolls forward
    float rotationDeg = 0.f;      // accumulated spin for drawing
    float load = 0.f;             // suspension force, N
    float forwardSlip = 0.f;      // sliding speed of the patch along the tyre, m/s
    float sidewaysSlip = 0.f;     // across it, m/s
    btVector3 contactPoint{0, 0, 0};
    btVector3 contactNormal{0, 1, 0};
    // Impulses of the last step, where the next one starts its solve.
    float rollImpulse = 0.f, sideImpulse = 0.f, brakeImpulse = 0.f;

    [[nodiscard]] float combinedSlip() const;
    [[nodiscard]] float rpm() const { return angularVelocity * 9.5492966f; }
};

struct WheelSim {
    const WheelSettings* settings = nullptr;
    WheelFrame frame;
    WheelGround ground;
    float motorTorque = 0.f;  // N m, positive drives forward
    float brakeTorque = 0.f;  // N m, always opposes the spin
    // Engine and gearbox spin felt at this wheel through the engaged gear, kg m². A driven
    // wheel in a low gear is far heavier to spin than the wheel alone.
    float drivelineInertia = 0.f;
    WheelState* state = nullptr;

    [[nodiscard]] float inertia() const { return settings->inertia() + drivelineInertia; }
};

// The ray that finds the ground: from the mount down the travel plus the radius.
[[nodiscard]] inline btVector3 WheelRayEnd(const WheelSim& w) {
    return w.frame.mount - w.frame.up * (w.settings->suspensionDistance + w.settings->radius);
}

// Suspension and tyre forces for every wheel of `body` for one step of dt, given the ground
// each wheel's ray found. Updates each wheel's state and applies the forces to the body.
void SolveWheels(btRigidBody& body, std::span<WheelSim> wheels, const btVector3& gravity, float dt);

}  // namespace lintas
