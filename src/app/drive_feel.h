// Drive feel: what a player would time with a stopwatch, for one garage vehicle on the test
// road (scene "TestRoad": a 6 km straight, a 2.5 km climb at 7 %, a level pad). The
// vehicle is the driving scene's own template ("PlayerVehicle<i>"), driven through the same
// control axes as a player, so the figures are the game's. The roll-over threshold is found
// as on a tilt table: gravity leans further sideways until the high side's wheels leave
// the ground. Depends on the Runtime, the scene manager and physics.
#pragma once

#include <iosfwd>

namespace lintas {

class Runtime;

struct DriveFeel {
    int vehicle = 0;
    float zeroTo50 = 0.f;     // seconds from rest to 50 km/h at full throttle
    float topSpeed = 0.f;     // km/h on the straight
    float grade7 = 0.f;       // km/h held at full throttle up the 7 % climb
    float stopFrom60 = 0.f;   // metres from 60 km/h at full brake
    float rollOverG = 0.f;    // sideways g at which the high side lifts off
    bool slidesFirst = false; // the tyres let go before the vehicle tips: rollOverG is a floor
};

// Loads the test road (replacing the scenes loaded) and measures one vehicle.
[[nodiscard]] DriveFeel MeasureDriveFeel(Runtime& runtime, int vehicle);
// `lintas --drive-feel`: the table for all six vehicles; 0 when every one was measured.
int RunDriveFeel(Runtime& runtime, std::ostream& out);

}  // namespace lintas
