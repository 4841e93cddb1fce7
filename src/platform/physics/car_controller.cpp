// Traffic car inputs to wheel torques and steering.
#include "platform/physics/car_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

namespace lintas {
namespace {
// Below this forward speed the footbrake backs the car up instead of braking it.
constexpr float kReverseBelowSpeed = 0.5f;
}  // namespace

// Reuses a Rigidbody already on the object and adds one when there is none; Start, Move and
// FixedUpdate reach it through body().
void CarController::Awake() {
    Rigidbody* rb = GetComponent<Rigidbody>();
    body_ = rb ? rb : gameObject().AddComponent<Rigidbody>();
}

void CarController::Start() {
    // Zero counts as a height and is applied. The centre also lands on the object's own axis,
    // since x and z are set to 0.
    if (Rigidbody* rb = body(); rb && centerOfMassHeight >= 0.f)
        rb->SetCenterOfMass({0.f, centerOfMassHeight, 0.f});
}

Rigidbody* CarController::body() const {
    return body_.get();
}

// Searches the children until a search finds wheels, then returns the cached list; an empty result
// leaves wheelsFound_ false, so the next call searches again.
const std::vector<WheelCollider*>& CarController::wheelColliders() {
    if (!wheelsFound_) {
        wheels_ = GetComponentsInChildren<WheelCollider>(true);
        // The stable sort keeps the found order within the front and the rear group: rear, front
        // A, front B becomes front A, front B, rear.
        std::stable_sort(
            wheels_.begin(), wheels_.end(),
            [this](WheelCollider* a, WheelCollider* b) { return IsFront(*a) && !IsFront(*b); });
        front_.clear();
        // Filled after the sort, so that front_[i] describes wheels_[i]; Move indexes both with
        // the same i.
        for (WheelCollider* w : wheels_) front_.push_back(IsFront(*w));
        wheelsFound_ = !wheels_.empty();
    }
    return wheels_;
}

bool CarController::IsFront(const WheelCollider& w) const {
    // The wheel's centre goes from its own space to the world and then into the car's, so nested
    // wheels compare correctly. A centre at exactly z = 0 counts as rear.
    return transform().InverseTransformPoint(w.transform().TransformPoint(w.center)).z > 0.f;
}

int CarController::GroundedWheelCount() {
    int n = 0;
    for (WheelCollider* w : wheelColliders()) n += w->isGrounded() ? 1 : 0;
    return n;
}

// Projects the velocity on the car's forward axis: sideways sliding adds nothing, rolling back is
// negative, and no body gives 0.
float CarController::speed() const {
    Rigidbody* rb = body();
    return rb ? Vector3::Dot(rb->velocity(), transform().forward()) : 0.f;
}

void CarController::Move(float accel, float footbrake, float handbrake, float steering) {
    // Compared with the clamped values below, so going from 1 to 1.5 is no change and does not
    // wake the body.
    const float before[4] = {accel_, footbrake_, handbrake_, steering_};
    accel_ = Mathf::Clamp(accel, 0.f, 1.f);
    footbrake_ = Mathf::Clamp(footbrake, -1.f, 0.f);
    handbrake_ = Mathf::Clamp(handbrake, 0.f, 1.f);
    steering_ = Mathf::Clamp(steering, -1.f, 1.f);
    // A parked car sleeps; new inputs wake it.
    const bool changed = before[0] != accel_ || before[1] != footbrake_ ||
                         before[2] != handbrake_ || before[3] != steering_;
    if (Rigidbody* rb = body(); rb && changed) rb->WakeUp();

    const std::vector<WheelCollider*>& wheels = wheelColliders();
    // Keeps the division below from dividing by zero; the inputs are already stored by now.
    if (wheels.empty()) return;
    const float share = 1.f / static_cast<float>(wheels.size());
    // The speed is signed, so a car already rolling backwards gets reverse torque from the
    // footbrake, not braking.
    const bool reversing = footbrake_ < 0.f && speed() < kReverseBelowSpeed;
    for (size_t i = 0; i < wheels.size(); ++i) {
        WheelCollider* w = wheels[i];
        const bool front = front_[i];
        if (front) w->SetSteerAngle(steering_ * maxSteerAngle);
        float motor = accel_ * fullTorqueOverAllWheels * share;
        float brake = 0.f;
        if (reversing) {
            // The footbrake is negative here, so the torque is too: -1 * 500 over four wheels
            // gives -125 N m per wheel, replacing any accel torque.
            motor = footbrake_ * reverseTorque * share;
        } else if (footbrake_ < 0.f) {
            // Not divided by the wheel count: a footbrake of -0.5 puts 1500 N m on every wheel.
            brake = -footbrake_ * brakeTorque;
        }
        // Adds to the footbrake on the rear wheels: both at full give 3000 + 6000 = 9000 N m.
        if (!front) brake += handbrake_ * maxHandbrakeTorque;
        w->SetMotorTorque(motor);
        w->SetBrakeTorque(brake);
    }
}

void CarController::FixedUpdate() {
    Rigidbody* rb = body();
    if (!rb || rb->isKinematic()) return;
    const Vector3 v = rb->velocity();
    const float s = v.magnitude();
    // Scales the whole vector, vertical part included, so the direction stays: 40 m/s against a
    // top speed of 30 is multiplied by 0.75.
    if (s > topSpeed) rb->SetVelocity(v * (topSpeed / s));
    // Pushes along the car's own down axis, not the world's, and grows with speed: 100 * 20 m/s =
    // 2000 N.
    if (downforce > 0.f && s > 0.5f) rb->AddForce(transform().up() * (-downforce * s));
}

}  // namespace lintas
