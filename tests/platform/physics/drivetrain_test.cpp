// Engine and automatic gearbox: shifts with road speed, converter launch, governor, reverse.
#include "platform/physics/drivetrain.h"

#include <gtest/gtest.h>

namespace lintas {
namespace {

// Runs the engine and gearbox alone, without a car or world, by feeding Drivetrain a throttle, a
// direction and a wheel spin. Hold calls Update every 0.02 s at constant inputs and returns the
// last torque, so shifts can finish before anything is checked. A Drivetrain keeps its gear
// between calls, so the order of Hold calls within a test matters.
constexpr float kDt = 0.02f;

// Runs the drivetrain at a fixed wheel spin long enough for shifts to settle.
float Hold(Drivetrain& d, float throttle, int direction, float omega, float seconds = 3.f) {
    float torque = 0.f;
    for (float t = 0.f; t < seconds; t += kDt) torque = d.Update(throttle, direction, omega, kDt);
    return torque;
}

TEST(Drivetrain, ShiftsUpWithSpeedAndDownWhenSlowing) {
    Drivetrain d;
    Hold(d, 1.f, +1, 0.f);
    EXPECT_EQ(d.gear(), 1);
    int last = 1;
    // The spin rises in 111 small stages on the same object, each held for 0.4 s, so a gear that
    // hunts up and down would show as a drop below last.
    for (float omega = 0.f; omega <= 55.f; omega += 0.5f) {
        Hold(d, 1.f, +1, omega, 0.4f);
        EXPECT_GE(d.gear(), last) << "no downshift while accelerating, omega " << omega;
        last = d.gear();
    }
    EXPECT_EQ(d.gear(), static_cast<int>(d.gearbox().forwardRatios.size()));
    Hold(d, 0.f, 0, 5.f);
    EXPECT_LE(d.gear(), 2) << "slowing down returns to a low gear";
}

TEST(Drivetrain, ConverterGivesMostTorqueAtLaunchAndGovernorCutsIt) {
    Drivetrain d;
    const float launch = Hold(d, 1.f, +1, 0.f, 0.5f);
    const float rolling = Hold(d, 1.f, +1, 10.f, 0.5f);
    EXPECT_GT(launch, rolling);
    EXPECT_GT(launch, 0.f);
    // Top gear far past the governed rpm: nothing pushes.
    Drivetrain top;
    // Six seconds let the gearbox climb to top gear before the torque is measured. The engine
    // speed may pass maxRpm by no more than 5 percent.
    Hold(top, 1.f, +1, 80.f, 6.f);
    EXPECT_FLOAT_EQ(Hold(top, 1.f, +1, 80.f, 0.1f), 0.f);
    EXPECT_LE(top.engineRpm(), top.engine().maxRpm * 1.05f);
}

TEST(Drivetrain, ReverseNeutralAndEngineBraking) {
    Drivetrain d;
    EXPECT_FLOAT_EQ(d.Update(1.f, 0, 0.f, kDt), 0.f) << "neutral until a direction is asked";
    EXPECT_EQ(d.gear(), 0);
    EXPECT_LT(Hold(d, 1.f, -1, 0.f, 0.5f), 0.f);
    EXPECT_EQ(d.gear(), -1);

    Drivetrain f;
    // A forward gear is engaged first. Direction 0 then keeps that gear instead of going to
    // neutral, which is why closing the throttle gives a negative torque.
    Hold(f, 1.f, +1, 12.f);
    EXPECT_LT(Hold(f, 0.f, 0, 12.f, 0.2f), 0.f) << "lifting off brakes on the engine";
    EXPECT_FLOAT_EQ(Hold(f, 0.f, 0, 0.f, 0.2f), 0.f) << "no drag at a standstill";
}

TEST(Drivetrain, TorqueCurveInterpolatesAndClampsAtEnds) {
    EngineSettings e;
    e.torqueCurve = {{1000.f, 0.5f}, {2000.f, 1.f}};
    EXPECT_FLOAT_EQ(e.TorqueFraction(500.f), 0.5f);
    // 1500 rpm is halfway between the points, giving 0.5 + 0.5 * 0.5 = 0.75. Outside the curve the
    // nearest end value holds.
    EXPECT_FLOAT_EQ(e.TorqueFraction(1500.f), 0.75f);
    EXPECT_FLOAT_EQ(e.TorqueFraction(3000.f), 1.f);
}

}  // namespace
}  // namespace lintas
