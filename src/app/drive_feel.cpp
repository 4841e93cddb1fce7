// Each figure starts from a fresh copy of the vehicle, parked and settled, so one run's
// heat (gear, spin, sleep) cannot leak into the next. Everything runs on the fixed clock.
#include "app/drive_feel.h"

#include <fmt/format.h>

#include <cmath>
#include <ostream>
#include <string>

#include "app/autopilot.h"
#include "app/road_path.h"
#include "app/runtime.h"
#include "app/vehicle_shape.h"
#include "platform/core/object.h"
#include "platform/input/touch_input.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene/prefabs.h"
#include "platform/scene/scene_manager.h"

namespace lintas {
namespace {

constexpr const char* kTestRoad = "TestRoad";
constexpr int kGarageSize = 6;
constexpr float kKmh = 3.6f;
constexpr float kGravity = 9.81f;
// Where each run starts (see the scene): the straight, the level run-up to the climb, the pad.
const Vector3 kStraightStart{0.f, 0.3f, 0.f};
const Vector3 kClimbStart{100.f, 0.3f, -250.f};
const Vector3 kPadCentre{-100.f, 0.3f, 0.f};
constexpr float kClimbFoot = 0.f;    // z where the climb begins
constexpr float kClimbTop = 2400.f;  // z to stop by, short of its end
constexpr float kOnWheelsSeconds = 2.f;
constexpr float kTopSpeedSeconds = 150.f;
constexpr float kStraightEnd = 5800.f;
constexpr float kTiltStepDegrees = 0.5f;
constexpr float kTiltStepSeconds = 0.6f;
constexpr float kMaxTiltDegrees = 50.f;
constexpr float kSlideSpeed = 0.5f;  // m/s sideways on the tilt: the tyres have let go
// The skid pad's circle: its centre, its radius, the speed it starts at and how fast that
// rises (slow enough for every moment to be a steady turn).
const Vector3 kCircleCentre{-400.f, 0.3f, 0.f};
constexpr float kCircleRadius = 50.f;
constexpr float kCircleStartSpeed = 5.f;   // m/s
constexpr float kCircleSpeedRise = 0.25f;  // m/s each second
constexpr float kCircleSeconds = 90.f;
constexpr float kCircleWide = 3.f;         // metres off the circle: the tyres have let go
constexpr float kLiftSeconds = 0.2f;       // the inner wheels off the ground this long: tipping
constexpr float kSmoothing = 0.1f;         // of the sideways acceleration, each frame

class Probe {
public:
    Probe(Runtime& runtime, int vehicle, Vector3 at) : runtime_(runtime) {
        object_ = Prefabs::Instantiate("PlayerVehicle" + std::to_string(vehicle), at,
                                       Quaternion::identity());
        Step(1);
        controller_ = object_ ? object_->GetComponentInChildren<VehicleController>() : nullptr;
        Controls(0.f, 0.f, 1.f);
        Run(kOnWheelsSeconds);
        Controls(0.f, 0.f, 0.f);
    }
    ~Probe() {
        Controls(0.f, 0.f, 0.f);
        if (object_) Object::Destroy(object_);
        Step(1);
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    [[nodiscard]] bool ok() const { return controller_ != nullptr; }
    [[nodiscard]] float kmh() const { return controller_->speed() * kKmh; }
    [[nodiscard]] Vector3 position() const { return object_->transform().position(); }
    [[nodiscard]] GameObject& object() const { return *object_; }

    static void Controls(float pedal, float steer, float handBrake) {
        TouchInput::SetAxis(AxisFeed::Control, "Vertical", pedal);
        TouchInput::SetAxis(AxisFeed::Control, "Horizontal", steer);
        TouchInput::SetAxis(AxisFeed::Control, "Jump", handBrake);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) runtime_.Step();
    }
    void Run(float seconds) {
        const double until = Now() + seconds;
        while (Now() < until - 1e-5) runtime_.Step();
    }
    [[nodiscard]] double Now() { return runtime_.world().clock().time; }

private:
    Runtime& runtime_;
    GameObject* object_ = nullptr;
    VehicleController* controller_ = nullptr;
};

// Full throttle from rest: the time to 50 km/h, then the highest speed the straight allows.
void Accelerate(Runtime& runtime, DriveFeel& feel) {
    Probe p(runtime, feel.vehicle, kStraightStart);
    if (!p.ok()) return;
    Probe::Controls(1.f, 0.f, 0.f);
    const double start = p.Now();
    while (p.kmh() < 50.f && p.Now() - start < 60.0) p.Step(1);
    feel.zeroTo50 = static_cast<float>(p.Now() - start);
    while (p.Now() - start < kTopSpeedSeconds && p.position().z < kStraightEnd) {
        p.Step(1);
        feel.topSpeed = std::max(feel.topSpeed, p.kmh());
    }
}

void Brake(Runtime& runtime, DriveFeel& feel) {
    Probe p(runtime, feel.vehicle, kStraightStart);
    if (!p.ok()) return;
    Probe::Controls(1.f, 0.f, 0.f);
    const double start = p.Now();
    while (p.kmh() < 60.f && p.Now() - start < 90.0) p.Step(1);
    const Vector3 from = p.position();
    Probe::Controls(-1.f, 0.f, 0.f);
    // Stopped is the moment the pedal would start reversing it.
    while (p.kmh() > 0.36f && p.Now() - start < 150.0) p.Step(1);
    feel.stopFrom60 = Vector3::Distance(p.position(), from);
}

// The speed it settles at on the climb: the mean over the last stretch before the top.
void Climb(Runtime& runtime, DriveFeel& feel) {
    Probe p(runtime, feel.vehicle, kClimbStart);
    if (!p.ok()) return;
    Probe::Controls(1.f, 0.f, 0.f);
    const double start = p.Now();
    float sum = 0.f;
    int samples = 0;
    while (p.position().z < kClimbTop && p.Now() - start < 240.0) {
        p.Step(1);
        if (p.position().z < kClimbFoot + 600.f) continue;  // the run-up's speed bleeds off first
        sum += p.kmh();
        ++samples;
    }
    feel.grade7 = samples > 0 ? sum / static_cast<float>(samples) : 0.f;
}

// Leans gravity toward +x a step at a time with the hand brake on; the threshold is the
// steepest lean at which every left wheel still touched the ground.
void Tilt(Runtime& runtime, DriveFeel& feel) {
    Probe p(runtime, feel.vehicle, kPadCentre);
    if (!p.ok()) return;
    Probe::Controls(0.f, 0.f, 1.f);
    const Vector3 upright = Physics::gravity();
    auto* body = p.object().GetComponent<Rigidbody>();
    float held = 0.f;
    for (float deg = kTiltStepDegrees; deg <= kMaxTiltDegrees; deg += kTiltStepDegrees) {
        const float rad = deg * Mathf::Deg2Rad;
        Physics::SetGravity(Vector3(std::sin(rad), -std::cos(rad), 0.f) * kGravity);
        if (body) body->WakeUp();
        p.Run(kTiltStepSeconds);
        bool leftDown = false;
        for (WheelCollider* w : p.object().GetComponentsInChildren<WheelCollider>())
            if (w->localPosition().x < 0.f && w->isGrounded()) leftDown = true;
        if (!leftDown) break;
        if (body && std::fabs(body->velocity().x) > kSlideSpeed) {
            feel.slidesFirst = true;
            break;
        }
        held = deg;
    }
    Physics::SetGravity(upright);
    feel.rollOverG = std::tan(held * Mathf::Deg2Rad);
}


// A left-hand circle a few laps long, starting where the probe stands and heading +z.
RoadPath CircleLine() {
    RoadPath line;
    for (int i = 0; i <= 3 * 72; ++i) {
        const float a = static_cast<float>(i) * 5.f * Mathf::Deg2Rad;
        line.Append(kCircleCentre + Vector3(std::cos(a), 0.f, std::sin(a)) * kCircleRadius);
    }
    return line;
}

bool InnerWheelsDown(const GameObject& vehicle) {
    for (WheelCollider* w : vehicle.GetComponentsInChildren<WheelCollider>())
        if (w->localPosition().x < 0.f && w->isGrounded()) return true;
    return false;
}

// Steered round the circle as the autopilot steers, the speed rising slowly: the sideways
// acceleration (speed times yaw rate) it held while its inner wheels stayed down.
void Circle(Runtime& runtime, DriveFeel& feel) {
    const RoadPath line = CircleLine();
    Probe p(runtime, feel.vehicle, line.PointAt(0.f));
    if (!p.ok()) return;
    auto* body = p.object().GetComponent<Rigidbody>();
    auto* controller = p.object().GetComponentInChildren<VehicleController>();
    if (!body || !controller) return;
    const VehicleShape shape = VehicleShape::Of(p.object());
    AutopilotTuning tuning;
    tuning.lateralGrip = 1e3f;  // the test asks for the speed, not the autopilot's care
    const double start = p.Now();
    float lateral = 0.f, held = 0.f, lifted = 0.f;
    while (p.Now() - start < kCircleSeconds) {
        tuning.cruiseSpeed = kCircleStartSpeed + kCircleSpeedRise * static_cast<float>(p.Now() - start);
        const Vector3 at = p.position();
        const DriveCommand c = Autopilot::Steer(line, at, p.object().transform().forward(),
                                                controller->speed(), shape.wheelbase,
                                                controller->maxSteerAngle(), tuning);
        Probe::Controls(c.pedal, c.steer, 0.f);
        const double before = p.Now();
        p.Step(1);
        const float dt = static_cast<float>(p.Now() - before);
        lateral += (controller->speed() * std::fabs(body->angularVelocity().y) - lateral) * kSmoothing;
        lifted = InnerWheelsDown(p.object()) ? 0.f : lifted + dt;
        if (lifted >= kLiftSeconds) {
            feel.circleEnd = CircleEnd::InnerWheelsLift;
            break;
        }
        float off = 0.f;
        (void)line.Project(at, &off);
        if (off > kCircleWide) {
            feel.circleEnd = CircleEnd::RunsWide;
            break;
        }
        if (lifted == 0.f) held = std::max(held, lateral);
    }
    feel.circleG = held / kGravity;
}

}  // namespace

DriveFeel MeasureDriveFeel(Runtime& runtime, int vehicle) {
    DriveFeel feel;
    feel.vehicle = vehicle;
    SceneManager::LoadScene(kTestRoad);
    runtime.Step();
    runtime.Step();
    Accelerate(runtime, feel);
    Brake(runtime, feel);
    Climb(runtime, feel);
    Tilt(runtime, feel);
    Circle(runtime, feel);
    return feel;
}

// How the circle ended says what its figure is: a tip, the grip, or only a floor.
std::string CircleFigure(const DriveFeel& f) {
    switch (f.circleEnd) {
        case CircleEnd::InnerWheelsLift:
            return fmt::format("{:.2f} (inner wheels lift)", f.circleG);
        case CircleEnd::RunsWide:
            return fmt::format("> {:.2f} (runs wide first)", f.circleG);
        case CircleEnd::TopsOut:
            break;
    }
    return fmt::format("> {:.2f} (no faster round it)", f.circleG);
}

int RunDriveFeel(Runtime& runtime, std::ostream& out) {
    out << "vehicle  0-50 km/h  top km/h  7 % km/h  60-0 m  tilt-table g  circle g\n";
    int failed = 0;
    for (int i = 0; i < kGarageSize; ++i) {
        const DriveFeel f = MeasureDriveFeel(runtime, i);
        if (f.topSpeed <= 0.f) ++failed;
        out << fmt::format("{:7d}  {:7.1f} s  {:8.0f}  {:8.0f}  {:6.1f}  {:>12}  {}\n", i,
                           f.zeroTo50, f.topSpeed, f.grade7, f.stopFrom60,
                           fmt::format("{}{:.2f}", f.slidesFirst ? "> " : "", f.rollOverG),
                           CircleFigure(f))
            << std::flush;
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace lintas
