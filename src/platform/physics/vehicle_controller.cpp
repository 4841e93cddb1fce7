// Player's vehicle: inputs to steering, drive and brakes; wheel readouts and impacts.
#include "platform/physics/vehicle_controller.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/physics_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

namespace lintas {
namespace {
// Turns the driver's inputs into steer angles and torques on the wheel colliders once per physics
// step. Start gathers the wheels and hands the settings to body, wheels and drivetrain. From then
// on FixedUpdate first reads wheels and contacts, then refreshes the forward speed that steering,
// pedals and downforce share, and finally sets torques and adds air and anti-roll forces. The body
// found in Awake is needed throughout: without it a step does nothing. Torques reach the road
// through the wheel colliders, while air and anti-roll forces go straight to the Bullet body.
constexpr float kAirDensity = 1.225f;
// Pedal travel within ±0.01 counts as released, so it neither drives nor brakes.
constexpr float kPedalDeadband = 0.01f;
// Above this speed a pedal against the motion brakes instead of changing direction.
constexpr float kDirectionChangeSpeed = 1.f;
constexpr float kReverseTopSpeedKmh = 20.f;
constexpr float kAxleTolerance = 0.5f;  // metres along the vehicle
}  // namespace

// Begins as a complete coach, so the getters and the drivetrain have usable values before any
// settings are applied.
VehicleController::VehicleController() : settings_(VehicleSettings::Coach()) {
    drivetrain_ = Drivetrain(settings_.engine, settings_.gearbox);
}

Rigidbody* VehicleController::rigidbody() const {
    return body_.get();
}

// Adds a body when the object has none, so that Start and the physics steps have one to work on.
void VehicleController::Awake() {
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (!rb) rb = gameObject().AddComponent<Rigidbody>();
    body_ = rb;
}

// The wheels have to be listed first, because applying the settings walks that list.
void VehicleController::Start() {
    FindWheels();
    ApplyToBodyAndWheels();
}

// May be called before Start: the settings are stored, and Start applies them again once the
// wheels are known.
void VehicleController::ApplySettings(const VehicleSettings& settings) {
    settings_ = settings;
    ApplyToBodyAndWheels();
}

// A list filled in beforehand is kept exactly as it is, including its steer ratios: neither the
// role assignment nor the tag axle step runs on it.
void VehicleController::FindWheels() {
    if (!wheels.empty()) return;
    std::vector<WheelCollider*> found = GetComponentsInChildren<WheelCollider>();
    if (found.empty()) {
        Log::Warning("VehicleController on '" + name() + "' has no wheel colliders");
        return;
    }
    // Finds the foremost axle first, since a wheel's role depends on its distance from it. With
    // wheels at z = 3, 2.8 and -3 the first two steer and the last one drives. If no wheel lies
    // ahead of the origin, none counts as front, so all drive and none steer.
    float front = -Mathf::Infinity;
    for (WheelCollider* w : found) front = std::max(front, AxleZ(*w));
    for (WheelCollider* w : found) {
        const bool isFront = AxleZ(*w) > front - kAxleTolerance && front > 0.f;
        wheels.push_back({w, isFront, !isFront, !isFront});
    }
    const bool anyDriven =
        std::any_of(wheels.begin(), wheels.end(), [](const VehicleWheel& w) { return w.drive; });
    // Reached when every wheel belongs to the front axle: they then steer, drive and take the hand
    // brake together, as the vehicle could not move otherwise.
    if (!anyDriven)
        for (VehicleWheel& w : wheels) w.drive = w.handbrake = true;
    SteerTagAxle();
}

// Goes through world space, so a wheel nested at any depth below the vehicle still gives its
// position along the vehicle's own axis.
float VehicleController::AxleZ(const WheelCollider& wheel) const {
    return transform().InverseTransformPoint(wheel.transform().TransformPoint(wheel.center)).z;
}

// Held straight, two rear axles scrub against each other through every turn: each tyre
// holds its line until it slides, so the pair eats the grip the driven wheels pull with. The
// rearmost of three turns against the front so that all share one turning centre on the
// axle ahead of it, as a double-decker's self-steering tag axle does.
void VehicleController::SteerTagAxle() {
    // One entry per axle: a wheel within half a metre of an axle already listed belongs to that
    // one, so left and right wheels count once.
    std::vector<float> axles;
    for (const VehicleWheel& w : wheels) {
        const float z = AxleZ(*w.collider);
        if (std::none_of(axles.begin(), axles.end(),
                         [z](float a) { return std::fabs(a - z) < kAxleTolerance; }))
            axles.push_back(z);
    }
    // Two axles already share a turning centre with only the front one steering.
    if (axles.size() < 3) return;
    std::sort(axles.begin(), axles.end(), std::greater<>());
    const float front = axles[0], ahead = axles[axles.size() - 2], tag = axles.back();
    // For small angles, steer grows with the distance from the unsteered axle. With axles at 3, -3
    // and -4.5 the ratio is -1.5 / 6 = -0.25, so 20 degrees at the front gives -5 at the tag axle.
    const float ratio = -(ahead - tag) / (front - ahead);
    for (VehicleWheel& w : wheels)
        if (std::fabs(AxleZ(*w.collider) - tag) < kAxleTolerance) {
            w.steer = true;
            w.steerRatio = ratio;
        }
}

void VehicleController::ApplyToBodyAndWheels() {
    // Builds a new drivetrain, so gear and engine speed start afresh whenever settings are
    // applied.
    drivetrain_ = Drivetrain(settings_.engine, settings_.gearbox);
    if (Rigidbody* rb = body_.get()) {
        rb->SetMass(settings_.mass);
        rb->SetCenterOfMass(settings_.centerOfMass);
        // Linear drag is zero because ApplyAero computes air resistance itself; a value here would
        // slow the vehicle twice.
        rb->SetDrag(0.f);
        rb->SetAngularDrag(0.05f);
    }
    for (VehicleWheel& w : wheels)
        if (WheelCollider* c = w.collider.get()) c->settings = settings_.wheel;
}

// The order matters: the wheel data is refreshed before impact handlers run, and the speed before
// steering and drive use it. Handlers that call speed() therefore get the value of the previous
// step. The helpers below rely on the body check made here.
void VehicleController::FixedUpdate() {
    Rigidbody* rb = body_.get();
    if (!rb) return;
    const float dt = Time::fixedDeltaTime();
    rb->SetReportContacts(processContacts);
    WakeOnInputChange();
    ReadWheels();
    ReportImpacts();
    speed_ = Vector3::Dot(rb->velocity(), transform().forward());
    UpdateSteering(dt);
    UpdateDrive(dt);
    ApplyAero();
    ApplyAntiRoll();
}

// A parked vehicle sleeps; any change at the controls (a released hand brake on a hill too)
// wakes it.
void VehicleController::WakeOnInputChange() {
    const float now[4] = {steerInput, throttleInput, brakeInput, handbrakeInput};
    if (!std::equal(std::begin(now), std::end(now), std::begin(lastInputs_))) body_->WakeUp();
    std::copy(std::begin(now), std::end(now), std::begin(lastInputs_));
}

void VehicleController::UpdateSteering(float dt) {
    const float kmh = std::fabs(speed_) * 3.6f;
    // At 50 km/h with a fraction of 0.25 left at 100 km/h, 0.625 of full lock remains: 23.75 of 38
    // degrees.
    const float fraction = Mathf::Lerp(1.f, settings_.highSpeedSteerFraction, kmh / 100.f);
    const float target = Mathf::Clamp(steerInput, -1.f, 1.f) * settings_.maxSteerAngle * fraction;
    const float before = steerAngle_;
    steerAngle_ = Mathf::MoveTowards(steerAngle_, target, settings_.steerSpeed * dt);
    for (VehicleWheel& w : wheels)
        if (w.steer && w.collider) w.collider->SetSteerAngle(steerAngle_ * w.steerRatio);
    // The wheels may still be turning after the input has stopped changing, so the angle itself
    // also keeps the body awake.
    if (steerAngle_ != before && body_) body_->WakeUp();
}

void VehicleController::UpdateDrive(float dt) {
    const float throttle = Mathf::Clamp(throttleInput, -1.f, 1.f);
    // Not const: a pedal pushed against the motion raises it below.
    float brake = Mathf::Clamp01(brakeInput);
    const float handbrake = Mathf::Clamp01(handbrakeInput);
    int direction = 0;
    float power = 0.f;
    if (throttle > kPedalDeadband) {
        // At -3 m/s a throttle of 0.6 brakes with at least 0.6 and gives no power; once the speed
        // is above -1 m/s the same pedal drives forward.
        if (speed_ < -kDirectionChangeSpeed) {
            brake = std::max(brake, throttle);
        } else {
            direction = 1;
            power = throttle;
        }
    } else if (throttle < -kPedalDeadband) {
        if (speed_ > kDirectionChangeSpeed) {
            brake = std::max(brake, -throttle);
        } else {
            direction = -1;
            power = -throttle;
        }
    }
    const float kmh = std::fabs(speed_) * 3.6f;
    // Only the power is cut; the direction stays, so the drivetrain still knows which way the
    // driver wants to go.
    if ((direction > 0 && kmh > settings_.topSpeedKmh) ||
        (direction < 0 && kmh > kReverseTopSpeedKmh))
        power = 0.f;

    float omega = 0.f;
    int driven = 0;
    for (const VehicleWheel& w : wheels) {
        if (!w.drive || !w.collider) continue;
        omega += w.collider->angularVelocity();
        ++driven;
    }
    // The drivetrain sees one shaft speed, the mean of the driven wheels. With no driven wheel it
    // stays zero, which also avoids dividing by zero.
    if (driven > 0) omega /= static_cast<float>(driven);
    const float torque = drivetrain_.Update(power, direction, omega, dt);
    for (VehicleWheel& w : wheels) {
        WheelCollider* c = w.collider.get();
        if (!c) continue;
        // Torque and engine inertia are shared equally, so 6000 N m over two wheels is 3000 each.
        // Undriven wheels are set to zero explicitly, which clears what they held if their role
        // has changed.
        const bool powered = w.drive && driven > 0;
        c->SetMotorTorque(powered ? torque / static_cast<float>(driven) : 0.f);
        c->SetDrivelineInertia(
            powered ? drivetrain_.drivelineInertia() / static_cast<float>(driven) : 0.f);
        // Foot and hand brake add up: half pedal at 10000 plus a full hand brake at 25000 gives
        // 30000 N m.
        c->SetBrakeTorque(brake * settings_.brakeTorque +
                          (w.handbrake ? handbrake * settings_.handbrakeTorque : 0.f));
    }
}

// The vehicle's own forces leave a parked body asleep: they go to Bullet without waking it.
void VehicleController::Push(Vector3 force, Vector3 worldPoint) {
    btRigidBody* body = body_ ? body_->body() : nullptr;
    if (!body) return;
    // Bullet expects the point of attack as a world-axis offset from the centre of mass, not as a
    // position.
    body->applyForce(ToBullet(force), ToBullet(worldPoint) - body->getCenterOfMassPosition());
}

void VehicleController::ApplyAero() {
    const Vector3 v = body_->velocity();
    const float s = v.magnitude();
    // Below 0.1 m/s both drag and downforce are negligible and are skipped.
    if (s < 0.1f) return;
    const Vector3 com = body_->worldCenterOfMass();
    // Scaling the velocity vector by its own length gives quadratic drag against the motion: with
    // a drag area of 5.5 at 20 m/s, about 1350 N.
    Push(v * (-0.5f * kAirDensity * settings_.dragArea * s), com);
    if (settings_.downforce > 0.f)
        Push(transform().up() * (-settings_.downforce * speed_ * speed_), com);
}

void VehicleController::ApplyAntiRoll() {
    if (settings_.antiRoll <= 0.f) return;
    // Pair wheels on opposite sides of one axle.
    for (size_t i = 0; i < wheels.size(); ++i) {
        WheelCollider* a = wheels[i].collider.get();
        if (!a) continue;
        const Vector3 pa =
            transform().InverseTransformPoint(a->transform().TransformPoint(a->center));
        for (size_t j = i + 1; j < wheels.size(); ++j) {
            WheelCollider* b = wheels[j].collider.get();
            if (!b) continue;
            const Vector3 pb =
                transform().InverseTransformPoint(b->transform().TransformPoint(b->center));
            // A product of zero or more means both wheels are on the same side or one is on the
            // centre line, so there is no left-right pair.
            if (std::fabs(pa.z - pb.z) > kAxleTolerance || pa.x * pb.x >= 0.f) continue;
            // The more compressed side is lifted, the other pressed down: the body rolls less.
            const float f = (a->compression() - b->compression()) * settings_.antiRoll;
            const Vector3 up = transform().up();
            // Compressions of 0.15 and 0.10 m at 120000 N/m lift a by 6000 N and press b down by
            // the same. A wheel in the air gets no force, as it has no ground to push against.
            if (a->isGrounded()) Push(up * f, a->transform().TransformPoint(a->center));
            if (b->isGrounded()) Push(up * -f, b->transform().TransformPoint(b->center));
        }
    }
}

void VehicleController::ReadWheels() {
    // Entries share their index with the wheels list, also for wheels whose collider is gone.
    wheelState_.resize(wheels.size());
    for (size_t i = 0; i < wheels.size(); ++i) {
        WheelData& d = wheelState_[i];
        // Cleared first, so a wheel without a collider does not keep last step's readings.
        d = {};
        d.isDriven = wheels[i].drive;
        const WheelCollider* c = wheels[i].collider.get();
        if (!c) continue;
        d.grounded = c->isGrounded();
        d.angularVelocity = c->angularVelocity();
        d.groundCollider = c->groundCollider();
        d.groundMaterial = c->groundMaterial();
        d.surfaceType = d.groundMaterial ? d.groundMaterial->surfaceType : SurfaceType::Hard;
        d.combinedTireSlip = computeExtendedTireData && d.grounded ? c->combinedSlip() : 0.f;
    }
}

void VehicleController::ReportImpacts() {
    if (!processContacts || impactHandlers_.empty()) return;
    const ContactPoint* strongest = nullptr;
    // Starting from the threshold makes one comparison do both jobs: reject weak hits and keep the
    // strongest.
    float strongestSpeed = settings_.hardImpactSpeed;
    for (const ContactPoint& cp : body_->contacts()) {
        if (!cp.isNew || !cp.other) continue;
        // Positive when the relative velocity runs against the contact normal; sliding along the
        // surface adds nothing.
        const float closing = -Vector3::Dot(cp.relativeVelocity, cp.normal);
        if (closing > strongestSpeed) {
            strongestSpeed = closing;
            strongest = &cp;
        }
    }
    if (!strongest) return;
    // At most one impact is reported per step, and its velocity holds only the part along the
    // normal, so scraping speed is left out.
    VehicleImpact impact;
    impact.localPosition = transform().InverseTransformPoint(strongest->point);
    impact.localVelocity =
        transform().InverseTransformDirection(strongest->normal * -strongestSpeed);
    impact.other = strongest->other.get();
    auto* pc = dynamic_cast<PhysicsCollider*>(impact.other);
    // An obstacle that is not a PhysicsCollider has no surface type to ask for and counts as hard.
    impact.isHard = !pc || pc->surfaceType() == SurfaceType::Hard;
    lastImpact_ = impact;
    auto handlers = impactHandlers_;  // a handler may remove itself
    for (auto& [id, handler] : handlers) handler(impact);
}

// Ids count up from 1 and are not reused after a removal.
int VehicleController::AddImpactListener(ImpactHandler handler) {
    impactHandlers_.emplace_back(nextHandlerId_, std::move(handler));
    return nextHandlerId_++;
}

// An unknown id changes nothing. A removal made by a handler takes effect from the next impact,
// since the current one runs over a copy.
void VehicleController::RemoveImpactListener(int id) {
    std::erase_if(impactHandlers_, [id](const auto& h) { return h.first == id; });
}

bool VehicleController::CastIgnoringVehicle(Vector3 origin, Vector3 direction, float maxDistance,
                                            float radius, LayerMask mask, RaycastHit& hit) const {
    CastQuery q;
    q.origin = origin;
    q.direction = direction;
    q.maxDistance = maxDistance;
    q.radius = radius;
    q.layerMask = mask;
    q.ignore = body_.get();
    return Physics::Cast(q, hit);
}

}  // namespace lintas
