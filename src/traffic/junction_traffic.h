// JunctionTraffic: who is on a way across a junction right now, so a car about to go across
// gives way to those already on it. A car counts from the step it leaves its lane's end
// until it is on the next lane. A way is in conflict with another car's way when the two
// come within a car's width of each other anywhere on what is left of that car's way, or
// when the player's vehicle stands or drives on it; cars that came in from the same lane end
// simply follow each other. Nobody goes across while a car stands at the start of the lane
// it leads to: queued into the junction, it would block everyone else's way.
// Depends on core and traffic_sense.h.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "traffic/traffic_sense.h"

namespace lintas {

class MovePath;

struct WayAcross {
    Vector3 from;                 // the lane end it starts at
    std::vector<Vector3> points;  // then these, then the next lane's start
};

class JunctionTraffic {
public:
    // Closer than this, centre line to centre line, two ways meet.
    static constexpr float kConflictGap = 2.5f;

    static void Enter(const MovePath* car);
    static void Leave(const MovePath* car);
    [[nodiscard]] static const std::vector<const MovePath*>& Crossing();

    // Whether the car `self` of `size` about to take `way` may go: nobody across is in its
    // way, nor the player's vehicle (unless that is behind the car at `position` heading
    // along `forward`), and the next lane has room at its start.
    [[nodiscard]] static bool Clear(const WayAcross& way, const void* self, Vector3 position, Vector3 forward,
                                    HalfExtents size, const SeenVehicle* player);
    // Whether two ways come closer than kConflictGap; `theirs` is what is left of a way
    // somebody is on.
    [[nodiscard]] static bool Meet(const WayAcross& mine, const std::vector<Vector3>& theirs);
};

}  // namespace lintas
