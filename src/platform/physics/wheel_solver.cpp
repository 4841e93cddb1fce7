// Suspension forces, then a few Gauss-Seidel passes over brake, rolling and side friction of
// all grounded wheels against a copy of the body's velocity (gravity included), so several
// wheels share one body without fighting each other.
#include "platform/physics/wheel_solver.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lintas {
namespace {

constexpr int kIterations = 8;
// Passes stop early once no row changes the patch speed by more than this (m/s).
constexpr float kConverged = 1e-3f;
constexpr float kAirSpinDrag = 0.5f;  // per second, slows a wheel spinning in the air

struct Contact {
    WheelSim* wheel;
    btVector3 r;          // tyre force point relative to the centre of mass
    btVector3 fwd, side;  // ground-plane directions
    btVector3 groundVel;  // velocity of the ground under the patch
    float kLong, kSide;   // inverse effective masses along fwd and side
    float maxLong, maxSide;
    float maxBrake;  // angular impulse the brake can give this step
    float jLong = 0.f, jSide = 0.f, jBrake = 0.f;
};

// The body's velocity as the step will see it, updated by each impulse of the solve.
struct BodyVelocity {
    btVector3 v, w;
    float invMass;
    btMatrix3x3 invI;

    btVector3 At(const btVector3& r) const { return v + w.cross(r); }
    void Push(const btVector3& dir, const btVector3& r, float impulse) {
        v += dir * (impulse * invMass);
        w += invI * r.cross(dir) * impulse;
    }
    float InverseMass(const btVector3& dir, const btVector3& r) const {
        const btVector3 rc = r.cross(dir);
        return invMass + (invI * rc).dot(rc);
    }
};

float Compression(const WheelSim& w) {
    const WheelSettings& s = *w.settings;
    return std::clamp(s.suspensionDistance + s.radius - w.ground.distance, 0.f,
                      s.suspensionDistance);
}

void SpinInAir(WheelSim& w, float dt) {
    WheelState& st = *w.state;
    const float inertia = w.inertia();
    st.angularVelocity += w.motorTorque / inertia * dt;
    const float brakeDelta = w.brakeTorque / inertia * dt;
    st.angularVelocity = std::abs(st.angularVelocity) <= brakeDelta
                             ? 0.f
                             : st.angularVelocity - std::copysign(brakeDelta, st.angularVelocity);
    st.angularVelocity *= 1.f / (1.f + kAirSpinDrag * dt);
    st.grounded = false;
    st.compression = 0.f;
    st.load = 0.f;
    st.forwardSlip = st.sidewaysSlip = 0.f;
    st.rollImpulse = st.sideImpulse = st.brakeImpulse = 0.f;
}

// A wheel standing on another body pushes it back: the load and the tyre force.
void PushGround(const WheelGround& g, const btVector3& force) {
    const btRigidBody* ground = btRigidBody::upcast(g.object);
    if (!ground || ground->getInvMass() <= 0.f) return;
    // Casts hand out const objects; the body itself is ours to push.
    auto* body = const_cast<btRigidBody*>(ground);
    body->applyForce(-force, g.point - body->getCenterOfMassPosition());
    body->activate();
}

btVector3 GroundVelocity(const WheelGround& g) {
    const btRigidBody* ground = btRigidBody::upcast(g.object);
    if (!ground) return btVector3(0, 0, 0);
    return ground->getVelocityInLocalPoint(g.point - ground->getCenterOfMassPosition());
}

Contact MakeContact(WheelSim& w, const btVector3& com, const BodyVelocity& body, float dt) {
    const WheelSettings& s = *w.settings;
    WheelState& st = *w.state;
    Contact c{};
    c.wheel = &w;
    const btVector3 n = w.ground.normal;
    c.fwd = w.frame.forward - n * w.frame.forward.dot(n);
    if (c.fwd.length2() < 1e-8f) c.fwd = n.cross(btVector3(1, 0, 0));
    c.fwd.normalize();
    c.side = n.cross(c.fwd);
    c.r = w.ground.point - com;
    c.r -= w.frame.up * (c.r.dot(w.frame.up) * (1.f - s.rollInfluence));
    c.groundVel = GroundVelocity(w.ground);
    c.kLong = body.InverseMass(c.fwd, c.r) + s.radius * s.radius / w.inertia();
    c.kSide = body.InverseMass(c.side, c.r);
    const float load = st.load * std::max(0.f, w.frame.up.dot(n));
    c.maxLong = s.forwardGrip * w.ground.grip * load * dt;
    c.maxSide = s.sidewaysGrip * w.ground.grip * load * dt;
    c.maxBrake = (w.brakeTorque + s.rollingResistance * load * s.radius) * dt;
    st.angularVelocity += w.motorTorque / w.inertia() * dt;
    return c;
}

// Starts from the last step's answer, trimmed to this step's limits: steady driving then
// settles in a pass or two.
void WarmStart(Contact& c, BodyVelocity& body) {
    WheelState& st = *c.wheel->state;
    c.jLong = std::clamp(st.rollImpulse, -c.maxLong, c.maxLong);
    c.jSide = std::clamp(st.sideImpulse, -c.maxSide, c.maxSide);
    c.jBrake = std::clamp(st.brakeImpulse, -c.maxBrake, c.maxBrake);
    body.Push(c.fwd, c.r, c.jLong);
    body.Push(c.side, c.r, c.jSide);
    const WheelSettings& s = *c.wheel->settings;
    st.angularVelocity += (c.jBrake - c.jLong * s.radius) / c.wheel->inertia();
}

// Rolling row and brake solved together for one wheel, given what the other rows did: the
// wheel is light next to the body, so solving them apart would barely converge. Either the
// brake holds the wheel still, or it slips at its limit while the tyre keeps rolling; the
// tyre itself slides once it passes its share of the friction ellipse.
float SolveRolling(Contact& c, BodyVelocity& body) {
    WheelState& st = *c.wheel->state;
    const float radius = c.wheel->settings->radius;
    const float inertia = c.wheel->inertia();
    const float kBody = c.kLong - radius * radius / inertia;
    const btVector3 rel = body.At(c.r) - c.groundVel;
    // Patch and wheel speed as they were before this wheel's own impulses.
    const float u0 = rel.dot(c.fwd) - kBody * c.jLong;
    const float w0 = st.angularVelocity - (c.jBrake - c.jLong * radius) / inertia;
    const float sideShare = c.maxSide > 0.f ? c.jSide / c.maxSide : 0.f;
    const float cap = c.maxLong * std::sqrt(std::max(0.f, 1.f - sideShare * sideShare));

    float j = -u0 / kBody;  // wheel held still
    float b = j * radius - inertia * w0;
    if (std::abs(b) > c.maxBrake || std::abs(j) > cap) {
        b = std::clamp(b, -c.maxBrake, c.maxBrake);
        j = (w0 * radius + b * radius / inertia - u0) / c.kLong;  // rolls, brake at its limit
    }
    if (std::abs(j) > cap) {
        j = std::clamp(j, -cap, cap);  // sliding: the brake now only works on the wheel
        b = std::clamp(j * radius - inertia * w0, -c.maxBrake, c.maxBrake);
    }
    body.Push(c.fwd, c.r, j - c.jLong);
    st.angularVelocity = w0 + (b - j * radius) / inertia;
    const float change = std::abs(j - c.jLong) * c.kLong + std::abs(b - c.jBrake) / inertia;
    c.jLong = j;
    c.jBrake = b;
    return change;
}

float SolveSide(Contact& c, BodyVelocity& body) {
    const float vSide = (body.At(c.r) - c.groundVel).dot(c.side);
    const float longShare = c.maxLong > 0.f ? c.jLong / c.maxLong : 1.f;
    const float cap = c.maxSide * std::sqrt(std::max(0.f, 1.f - longShare * longShare));
    const float js = std::clamp(c.jSide - vSide / c.kSide, -cap, cap);
    body.Push(c.side, c.r, js - c.jSide);
    const float change = std::abs(js - c.jSide) * c.kSide;
    c.jSide = js;
    return change;
}

void Finish(Contact& c, btRigidBody& body, const BodyVelocity& v, float dt) {
    WheelState& st = *c.wheel->state;
    const btVector3 force = (c.fwd * c.jLong + c.side * c.jSide) / dt;
    body.applyForce(force, c.r);
    PushGround(c.wheel->ground, force);
    st.rollImpulse = c.jLong;
    st.sideImpulse = c.jSide;
    st.brakeImpulse = c.jBrake;
    const btVector3 rel = v.At(c.r) - c.groundVel;
    st.forwardSlip = rel.dot(c.fwd) - st.angularVelocity * c.wheel->settings->radius;
    st.sidewaysSlip = rel.dot(c.side);
}

}  // namespace

float WheelState::combinedSlip() const {
    return std::sqrt(forwardSlip * forwardSlip + sidewaysSlip * sidewaysSlip);
}

void SolveWheels(btRigidBody& body, std::span<WheelSim> wheels, const btVector3& gravity,
                 float dt) {
    if (dt <= 0.f) return;
    const btVector3 com = body.getCenterOfMassPosition();
    BodyVelocity vel{body.getLinearVelocity() + gravity * dt, body.getAngularVelocity(),
                     body.getInvMass(), body.getInvInertiaTensorWorld()};
    const bool dynamic = vel.invMass > 0.f;

    thread_local std::vector<Contact> contacts;
    contacts.clear();
    for (WheelSim& w : wheels) {
        WheelState& st = *w.state;
        if (!w.ground.hit) {
            SpinInAir(w, dt);
            continue;
        }
        const float compression = Compression(w);
        const float rate = st.grounded ? (compression - st.compression) / dt : 0.f;
        st.load = std::max(0.f, w.settings->spring * compression + w.settings->damper * rate);
        st.compression = compression;
        st.grounded = true;
        st.contactPoint = w.ground.point;
        st.contactNormal = w.ground.normal;
        if (!dynamic) continue;
        const btVector3 r = w.ground.point - com;
        body.applyForce(w.frame.up * st.load, r);
        PushGround(w.ground, w.frame.up * st.load);
        vel.Push(w.frame.up, r, st.load * dt);
    }
    if (dynamic) {
        for (WheelSim& w : wheels)
            if (w.state->grounded && w.ground.hit) contacts.push_back(MakeContact(w, com, vel, dt));
        for (Contact& c : contacts) WarmStart(c, vel);
        for (int i = 0; i < kIterations; ++i) {
            float change = 0.f;
            for (Contact& c : contacts)
                change = std::max(change, SolveRolling(c, vel) + SolveSide(c, vel));
            if (change < kConverged) break;
        }
        for (Contact& c : contacts) Finish(c, body, vel, dt);
    }
    for (WheelSim& w : wheels) {
        WheelState& st = *w.state;
        st.rotationDeg = std::fmod(st.rotationDeg + st.angularVelocity * dt * 57.29578f, 360.f);
    }
}

}  // namespace lintas
