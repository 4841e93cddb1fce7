// Engine with a torque curve and a governed top rpm, torque converter and an automatic
// gearbox. Turns the throttle and the driven wheels' spin into drive torque at the wheels.
// Plain class; the player's vehicle controller owns one. Depends on the standard library.
#pragma once

#include <vector>

namespace lintas {

struct TorquePoint {
    float rpm = 0.f;
    float fraction = 0.f;  // of the engine's peak torque
};

struct EngineSettings {
    float idleRpm = 600.f;
    float maxRpm = 2300.f;        // governor: no torque above this
    float peakTorque = 1600.f;    // N m
    float launchRpm = 1400.f;     // converter stall speed at full throttle
    float converterGain = 1.6f;   // torque multiplication at stall
    float engineBraking = 0.06f;  // fraction of peak torque when the throttle is off
    float inertia = 2.f;          // kg m², engine and flywheel
    std::vector<TorquePoint> torqueCurve{
        {600.f, 0.55f}, {1000.f, 0.9f}, {1300.f, 1.f}, {1800.f, 1.f}, {2300.f, 0.8f}};

    // Linear between the curve's points, flat beyond its ends.
    [[nodiscard]] float TorqueFraction(float rpm) const;
};

struct GearboxSettings {
    std::vector<float> forwardRatios{3.5f, 2.3f, 1.6f, 1.2f, 0.95f, 0.75f};
    float reverseRatio = 3.6f;
    float finalDrive = 5.87f;
    float efficiency = 0.9f;
    float shiftUpRpm = 2000.f;
    float shiftDownRpm = 1100.f;
    float shiftTime = 0.35f;  // seconds without drive while a gear changes
};

class Drivetrain {
public:
    Drivetrain() = default;
    Drivetrain(EngineSettings engine, GearboxSettings gearbox);

    void Reset();

    // throttle 0..1; direction +1 forward, -1 reverse, 0 keeps the gear; wheelOmega is the
    // driven wheels' mean spin (rad/s, positive forward). Returns the total drive torque
    // over the driven wheels (N m, positive pushes forward).
    float Update(float throttle, int direction, float wheelOmega, float dt);

    [[nodiscard]] int gear() const { return gear_; }  // -1 reverse, 0 neutral, 1..n
    [[nodiscard]] float engineRpm() const { return rpm_; }
    // The engine's spin as the driven wheels feel it through the gear engaged at the last
    // Update, kg m² over all of them; zero in neutral, during a shift and off the throttle,
    // when the converter lets the engine turn on its own.
    [[nodiscard]] float drivelineInertia() const { return drivelineInertia_; }
    [[nodiscard]] const EngineSettings& engine() const { return engine_; }
    [[nodiscard]] const GearboxSettings& gearbox() const { return gearbox_; }

private:
    [[nodiscard]] float Ratio(int gear) const;
    [[nodiscard]] float WheelRpmToEngine(float wheelOmega, int gear) const;
    void ChooseGear(int direction, float wheelOmega);

    EngineSettings engine_;
    GearboxSettings gearbox_;
    int gear_ = 0;
    float rpm_ = 0.f;
    float shiftTimer_ = 0.f;
    float drivelineInertia_ = 0.f;
};

}  // namespace lintas
