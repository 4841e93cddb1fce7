// MovePath: a traffic vehicle's place on its lane grid: the lane, its direction, the entry
// it drives to next and the one after it. The spawner adds it and places it; the driver
// advances it each time the vehicle reaches its target. Depends on walk_path.h.
#pragma once

#include "traffic/walk_path.h"

namespace lintas {

class MovePath final : public Component {
public:
    float _walkPointThreshold = 0.5f;
    int w = 0;
    bool forward = true;
    Ref<WalkPath> walkPath;
    Vector3 finishPos;
    Vector3 nextFinishPos;
    int targetPoint = 0;
    int targetPointsTotal = 0;
    bool loop = false;

    void InitStartPosition(int _w, int _i, bool _loop, bool _forward);
    // Moves the target on by one entry along the lane. False at the end of a lane that does
    // not loop: the vehicle's trip is over.
    [[nodiscard]] bool Advance();
    // The entry after the target in the travel direction, or the target at the lane's ends.
    [[nodiscard]] Vector3 LookAheadPoint() const;
    // Height of the lane below `point`, between the entry before the target and the target.
    [[nodiscard]] float LaneHeightAt(Vector3 point) const;
};

}  // namespace lintas
