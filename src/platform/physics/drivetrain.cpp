// Engine, converter and automatic gearbox.
#include "platform/physics/drivetrain.h"

#include <algorithm>
#include <cmath>

namespace lintas {
namespace {
// Turns throttle and wheel spin into drive torque, one time step per Update. A step counts down
// the shift timer, lets ChooseGear pick the gear, eases the shown rpm towards its target, and then
// returns zero, engine drag or drive torque. The gear, shown rpm, shift timer and driveline
// inertia carry over between steps until Reset. Shifting and torque work from the wheel spin and
// the unsmoothed target, so the smoothing of the shown rpm does not delay them.
constexpr float kRadPerSecToRpm = 9.5492966f;
constexpr float kRpmSmoothing = 8.f;  // per second, how fast the shown rpm follows
}  // namespace

float EngineSettings::TorqueFraction(float rpm) const {
    // Without a curve the engine gives its full peak torque at any rpm.
    if (torqueCurve.empty()) return 1.f;
    if (rpm <= torqueCurve.front().rpm) return torqueCurve.front().fraction;
    for (size_t i = 1; i < torqueCurve.size(); ++i) {
        const TorquePoint& a = torqueCurve[i - 1];
        const TorquePoint& b = torqueCurve[i];
        if (rpm <= b.rpm) {
            // With the default curve, 800 rpm lies halfway between 600 and 1000, so the result is
            // 0.55 + 0.35 * 0.5 = 0.725.
            const float t = b.rpm > a.rpm ? (rpm - a.rpm) / (b.rpm - a.rpm) : 1.f;
            return a.fraction + (b.fraction - a.fraction) * t;
        }
    }
    return torqueCurve.back().fraction;
}

Drivetrain::Drivetrain(EngineSettings engine, GearboxSettings gearbox)
    : engine_(std::move(engine)), gearbox_(std::move(gearbox)) {
    // Ratio indexes this list for any forward gear, so it must hold at least one entry.
    if (gearbox_.forwardRatios.empty()) gearbox_.forwardRatios = {1.f};
    Reset();
}

void Drivetrain::Reset() {
    gear_ = 0;
    rpm_ = engine_.idleRpm;
    shiftTimer_ = 0.f;
    drivelineInertia_ = 0.f;
}

// Gearbox and final drive together: first gear is 3.5 * 5.87 = 20.545 by default. Reverse is
// negative, which turns backward wheel spin into positive rpm and makes the drive torque negative.
float Drivetrain::Ratio(int gear) const {
    if (gear < 0) return -gearbox_.reverseRatio * gearbox_.finalDrive;
    if (gear == 0) return 0.f;
    const int top = static_cast<int>(gearbox_.forwardRatios.size());
    return gearbox_.forwardRatios[std::min(gear, top) - 1] * gearbox_.finalDrive;
}

// The rpm of an engine locked to the wheels: 10 rad/s in first gives about 1962. Wheels turning
// against the gear give 0.
float Drivetrain::WheelRpmToEngine(float wheelOmega, int gear) const {
    return std::max(0.f, wheelOmega * Ratio(gear) * kRadPerSecToRpm);
}

void Drivetrain::ChooseGear(int direction, float wheelOmega) {
    if (direction < 0) {
        // Reverse engages at once, with no shift pause; so does first gear below when coming from
        // reverse or neutral.
        gear_ = -1;
        return;
    }
    if (direction > 0 && gear_ <= 0) gear_ = 1;
    if (gear_ <= 0 || shiftTimer_ > 0.f) return;
    const int top = static_cast<int>(gearbox_.forwardRatios.size());
    const float rpm = WheelRpmToEngine(wheelOmega, gear_);
    // Shifting up from first at 2000 rpm lands near 1314 in second, above the default shift-down
    // point, so the gearbox does not hunt.
    if (rpm > gearbox_.shiftUpRpm && gear_ < top) {
        ++gear_;
        shiftTimer_ = gearbox_.shiftTime;
    } else if (rpm < gearbox_.shiftDownRpm && gear_ > 1 &&
               WheelRpmToEngine(wheelOmega, gear_ - 1) < gearbox_.shiftUpRpm * 0.9f) {
        // Taken when the lower gear would stay under 90 % of the shift-up rpm (1800 by default),
        // as it would otherwise soon shift up again.
        --gear_;
        shiftTimer_ = gearbox_.shiftTime;
    }
}

float Drivetrain::Update(float throttle, int direction, float wheelOmega, float dt) {
    throttle = std::clamp(throttle, 0.f, 1.f);
    // Counted down before ChooseGear, so a shift started in this step keeps its full time.
    shiftTimer_ = std::max(0.f, shiftTimer_ - dt);
    ChooseGear(direction, wheelOmega);

    const float ratio = Ratio(gear_);
    const float coupled = WheelRpmToEngine(wheelOmega, gear_);
    // The rpm the converter lets the engine reach against slow wheels: half throttle gives 600 +
    // 0.5 * 800 = 1000.
    const float stall = engine_.idleRpm + throttle * (engine_.launchRpm - engine_.idleRpm);
    const float target = gear_ == 0 ? stall : std::max(coupled, stall);
    // The limit of 1 stops the rpm from overshooting its target when dt is above 0.125 s.
    rpm_ += (target - rpm_) * std::min(1.f, kRpmSmoothing * dt);
    rpm_ = std::clamp(rpm_, 0.f, engine_.maxRpm * 1.05f);
    drivelineInertia_ = 0.f;
    if (gear_ == 0 || shiftTimer_ > 0.f) return 0.f;

    if (throttle <= 0.f) {
        // Engine braking only while the wheels turn the engine above idle.
        if (coupled <= engine_.idleRpm) return 0.f;
        const float drag = engine_.engineBraking * engine_.peakTorque * std::abs(ratio);
        // Takes its sign from the wheel spin, so the drag opposes the rolling direction in forward
        // gears and in reverse.
        return -std::copysign(drag, wheelOmega);
    }
    // Inertia seen through gearing grows with the ratio squared: 2 * 20.545² is about 844 kg m² in
    // first.
    drivelineInertia_ = engine_.inertia * ratio * ratio;
    // Despite its name this is 0 at standstill and 1 from launchRpm up, so the converter gain
    // falls from 1.6 to 1; at 700 rpm it is 1.3.
    const float slip = std::clamp(coupled / std::max(1.f, engine_.launchRpm), 0.f, 1.f);
    const float converter = 1.f + (engine_.converterGain - 1.f) * (1.f - slip);
    // Fades the torque out over the last 100 rpm instead of cutting it: half is left at 2250, none
    // at 2300.
    const float governor = std::clamp((engine_.maxRpm - coupled) / 100.f, 0.f, 1.f);
    const float engineTorque =
        throttle * engine_.peakTorque * engine_.TorqueFraction(target) * governor;
    return engineTorque * converter * ratio * gearbox_.efficiency;
}

}  // namespace lintas
