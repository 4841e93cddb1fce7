// Drive feel: what a player would time with a stopwatch, for one garage vehicle on the test
// road (scene "TestRoad": a 6 km straight, a 2.5 km climb at 7 %, a level pad). The
// vehicle is the driving scene's own template ("PlayerVehicle<i>"), driven through the same
// control axes as a player, so the figures are the game's. The roll-over threshold is found
// twice: as on a tilt table (gravity leans further sideways until the high side's wheels
// leave the ground), and driven, on a steady circle at a slowly rising speed until the inner
// wheels lift or the tyres let go. Depends on the Runtime, the scene manager, physics and
// the autopilot's steering.
#pragma once

#include <iosfwd>
#include <string>

namespace lintas {

class Runtime;

// How the drive round the circle ended.
enum class CircleEnd {
    TopsOut,          // it would go no faster round it
    RunsWide,         // the tyres let go first
    InnerWheelsLift,  // it tips
};

struct DriveFeel {
    int vehicle = 0;
    float zeroTo50 = 0.f;     // seconds from rest to 50 km/h at full throttle
    float topSpeed = 0.f;     // km/h on the straight
    float grade7 = 0.f;       // km/h held at full throttle up the 7 % climb
    float stopFrom60 = 0.f;   // metres from 60 km/h at full brake
    float rollOverG = 0.f;    // sideways g at which the high side lifts off
    bool slidesFirst = false; // the tyres let go before the vehicle tips: rollOverG is a floor
    float circleG = 0.f;      // sideways g held on the steady circle with every wheel down
    CircleEnd circleEnd = CircleEnd::TopsOut;
};

// Loads the test road (replacing the scenes loaded) and measures one vehicle.
[[nodiscard]] DriveFeel MeasureDriveFeel(Runtime& runtime, int vehicle);
// The circle's figure as the table prints it.
[[nodiscard]] std::string CircleFigure(const DriveFeel& feel);
// `lintas --drive-feel`: the table for all six vehicles; 0 when every one was measured.
int RunDriveFeel(Runtime& runtime, std::ostream& out);

}  // namespace lintas
