// LaneLink: going on at the end of a traffic lane. Lanes stop short of the places where roads
// meet and of the seams between terrain scenes; a car at a lane's end goes on across onto a
// lane that starts close ahead of it, straight on or turning, never back the way it came.
// The way across is a curve leaving the end along the lane and meeting the next lane along
// its own direction, with the speed at which a car takes it. Depends on walk_path.h.
#pragma once

#include <vector>

#include "traffic/walk_path.h"

namespace lintas {

// One end of a lane as it is driven: where it is and the travel direction there (flat, unit).
struct LaneMouth {
    Vector3 position;
    Vector3 direction{0.f, 0.f, 1.f};
};

// A lane to go on to and the way across to its start.
struct WayOn {
    Ref<WalkPath> lane;
    int w = 0;
    bool forward = true;
    // The points between the end of the lane left and the start of this one, in order.
    std::vector<Vector3> across;
    // The fastest a car takes the way across, m/s.
    float speed = 0.f;
};

namespace LaneLink {

// The next lane starts at most this far from where the last one ended.
inline constexpr float kReach = 40.f;
// Sideways pull a car turns with, m/s².
inline constexpr float kTurnGrip = 3.f;
// Faster than this nobody drives through a junction, however straight.
inline constexpr float kTopSpeed = 30.f;

// Whether a car at `end` may go on to the lane starting at `start`.
[[nodiscard]] bool Links(const LaneMouth& end, const LaneMouth& start);
// The points of the curve from `end` to `start`, a few metres apart, without the two ends.
[[nodiscard]] std::vector<Vector3> Across(const LaneMouth& end, const LaneMouth& start);
// The speed for the curve from `end` to `start`, from its radius.
[[nodiscard]] float SpeedAcross(const LaneMouth& end, const LaneMouth& start);

// Where lane w of a built grid starts and ends in its travel direction.
[[nodiscard]] LaneMouth StartOf(const WalkPath& grid, int w);
[[nodiscard]] LaneMouth EndOf(const WalkPath& grid, int w);

// Every way on from the end of lane w of `from` among `lanes` (built grids; unbuilt ones and
// looping ones are passed over).
[[nodiscard]] std::vector<WayOn> WaysOn(const WalkPath& from, int w, const std::vector<WalkPath*>& lanes);

}  // namespace LaneLink

}  // namespace lintas
