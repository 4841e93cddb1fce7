// MovePath: a traffic vehicle's place on its lane grid: the lane, its direction, the entry
// it drives to next and the one after it. At a lane's end it goes on across a junction (or
// the seam between two scenes) onto the next lane: the way on is planned as the target
// becomes the lane's last entry, and the points across are targets like the lane's entries.
// The spawner adds it and places it; the driver advances it each time the vehicle reaches
// its target. Depends on walk_path.h, lane_link.h and junction_traffic.h.
#pragma once

#include "traffic/junction_traffic.h"
#include "traffic/lane_link.h"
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

    ~MovePath() override;
    void OnDisable() override;

    void InitStartPosition(int _w, int _i, bool _loop, bool _forward);
    // Moves the target on by one entry along the lane, then across to the next lane when a
    // way on is planned. False at the end of a lane with no way on: the vehicle's trip is
    // over.
    [[nodiscard]] bool Advance();
    // The entry after the target in the travel direction, or the target at the lane's ends.
    [[nodiscard]] Vector3 LookAheadPoint() const;
    // Height of the lane below `point`, between the point before the target and the target.
    [[nodiscard]] float LaneHeightAt(Vector3 point) const;

    // The target is the last entry of a lane that does not loop.
    [[nodiscard]] bool AtLaneEnd() const;
    [[nodiscard]] Vector3 LaneEnd() const;
    // Between two lanes, on the way across.
    [[nodiscard]] bool Across() const { return acrossPoint_ >= 0; }
    [[nodiscard]] bool HasWayOn() const { return bool(way_.lane); }
    // Goes on by `way` at the lane's end. Only while AtLaneEnd().
    void PlanWayOn(WayOn way);
    // The speed the planned way across is taken at, m/s.
    [[nodiscard]] float SpeedAcross() const { return way_.speed; }
    // The planned way from the lane's end; and, once on it, what is left of it from `position`.
    [[nodiscard]] WayAcross PlannedWay() const;
    [[nodiscard]] std::vector<Vector3> WayLeft(Vector3 position) const;

private:
    [[nodiscard]] Vector3 NextLaneStart() const;
    void EnterNextLane();
    [[nodiscard]] Vector3 PointBeforeTarget() const;

    WayOn way_;
    Vector3 acrossFrom_;   // the lane end the way across starts at
    int acrossPoint_ = -1;  // the target's index in way_.across; way_.across.size() for the start
};

}  // namespace lintas
