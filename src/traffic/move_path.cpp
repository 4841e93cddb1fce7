// MovePath: placing and advancing the lane cursor, and going across onto the next lane.
#include "traffic/move_path.h"

#include <algorithm>

#include "platform/core/transform.h"

namespace lintas {

// Moves a target point along a lane's entries and, once a way on is planned, over the curve to the
// next lane. acrossPoint_ tells the two phases apart: -1 on a lane, otherwise an index into the
// points across. PlanWayOn must come while the target is the last entry, before the Advance that
// leaves it. JunctionTraffic keeps the raw pointer from that Advance until the next lane is
// entered, so destruction and disabling both withdraw it.
MovePath::~MovePath() { JunctionTraffic::Leave(this); }

void MovePath::OnDisable() { JunctionTraffic::Leave(this); }

void MovePath::InitStartPosition(int _w, int _i, bool _loop, bool _forward) {
    forward = _forward;
    w = _w;
    targetPointsTotal = walkPath ? walkPath->getPointsTotal(0) - 2 : 0;
    loop = _loop;
    // The vehicle starts between entries _i and _i + 1: with _i = 3 it heads for 4 going forward,
    // for 3 going backward.
    int t = forward ? _i + 1 : _i;
    if (loop && (_i < 1 || _i >= targetPointsTotal)) t = forward ? 1 : targetPointsTotal;
    targetPoint = t;
    finishPos = walkPath ? walkPath->getNextPoint(w, t) : Vector3::zero();
}

bool MovePath::AtLaneEnd() const {
    return !loop && !Across() && (forward ? targetPoint >= targetPointsTotal : targetPoint <= 1);
}

Vector3 MovePath::LaneEnd() const {
    return walkPath ? walkPath->getNextPoint(w, forward ? targetPointsTotal : 1) : finishPos;
}

void MovePath::PlanWayOn(WayOn way) {
    if (!AtLaneEnd()) return;
    way_ = std::move(way);
    // The look-ahead point was chosen before there was a way on, so it is taken anew.
    nextFinishPos = LookAheadPoint();
}

Vector3 MovePath::NextLaneStart() const {
    return way_.lane ? LaneLink::StartOf(*way_.lane, way_.w).position : finishPos;
}

WayAcross MovePath::PlannedWay() const {
    // Once across, the stored lane end is used; LaneEnd() would follow finishPos if walkPath went
    // null.
    WayAcross way{Across() ? acrossFrom_ : LaneEnd(), way_.across};
    way.points.push_back(NextLaneStart());
    return way;
}

std::vector<Vector3> MovePath::WayLeft(Vector3 position) const {
    std::vector<Vector3> left{position};
    // Before the crossing acrossPoint_ is -1 and the whole curve counts; at its last value only
    // the next lane's start is left.
    for (size_t i = static_cast<size_t>(std::max(0, acrossPoint_)); i < way_.across.size(); ++i)
        left.push_back(way_.across[i]);
    left.push_back(NextLaneStart());
    return left;
}

void MovePath::EnterNextLane() {
    JunctionTraffic::Leave(this);
    walkPath = way_.lane;
    w = way_.w;
    forward = way_.forward;
    way_ = {};
    acrossPoint_ = -1;
    if (!walkPath) return;  // its scene went: the driver gives up
    targetPointsTotal = walkPath->getPointsTotal(0) - 2;
    // The start entry was just reached as the last point across, so the target is the one after
    // it: with 8 entries, 2 going forward or 7 going backward.
    targetPoint = forward ? 2 : targetPointsTotal - 1;
    finishPos = walkPath->getNextPoint(w, targetPoint);
    nextFinishPos = LookAheadPoint();
}

bool MovePath::Advance() {
    if (!walkPath) return false;
    if (Across()) {
        const int last = static_cast<int>(way_.across.size());
        // With three points across, indices 0 to 2 are the curve and 3 is the next lane's start;
        // reaching that enters the lane.
        if (acrossPoint_ == last) {
            EnterNextLane();
            return true;
        }
        ++acrossPoint_;
        finishPos = acrossPoint_ < last ? way_.across[static_cast<size_t>(acrossPoint_)] : NextLaneStart();
        nextFinishPos = LookAheadPoint();
        return true;
    }
    // Tested before the lane stepping below, which would otherwise end the trip or run on past the
    // last entry.
    if (HasWayOn() && AtLaneEnd()) {
        acrossFrom_ = LaneEnd();
        acrossPoint_ = 0;
        finishPos = way_.across.empty() ? NextLaneStart() : way_.across.front();
        nextFinishPos = LookAheadPoint();
        JunctionTraffic::Enter(this);
        return true;
    }
    const WalkPath& grid = *walkPath;
    if (forward) {
        if (targetPoint == targetPointsTotal) {
            if (!loop) return false;
            finishPos = grid.getStartPoint(w);
            targetPoint = 0;
            return true;
        }
        ++targetPoint;
        finishPos = grid.getNextPoint(w, targetPoint);
        if (targetPoint != targetPointsTotal) nextFinishPos = grid.getNextPoint(w, targetPoint + 1);
        return true;
    }
    if (targetPoint >= 1) {
        --targetPoint;
        finishPos = grid.getNextPoint(w, targetPoint);
        if (targetPoint - 1 >= 0) nextFinishPos = grid.getNextPoint(w, targetPoint - 1);
        return true;
    }
    if (!loop) return false;
    finishPos = grid.getNextPoint(w, targetPointsTotal);
    targetPoint = targetPointsTotal;
    return true;
}

Vector3 MovePath::LookAheadPoint() const {
    if (Across()) {
        const size_t next = static_cast<size_t>(acrossPoint_ + 1);
        return next < way_.across.size() ? way_.across[next] : NextLaneStart();
    }
    if (HasWayOn() && AtLaneEnd()) return way_.across.empty() ? NextLaneStart() : way_.across.front();
    if (!walkPath || targetPoint < 1 || targetPoint >= targetPointsTotal) return finishPos;
    return walkPath->getNextPoint(w, forward ? targetPoint + 1 : targetPoint - 1);
}

Vector3 MovePath::PointBeforeTarget() const {
    // Needs a non-null walkPath when not across; LaneHeightAt checks that first.
    if (Across()) return acrossPoint_ == 0 ? acrossFrom_ : way_.across[static_cast<size_t>(acrossPoint_ - 1)];
    return walkPath->getNextPoint(w, forward ? targetPoint - 1 : targetPoint + 1);
}

float MovePath::LaneHeightAt(Vector3 point) const {
    if (!walkPath) return finishPos.y;
    const Vector3 from = PointBeforeTarget();
    const Vector3 span(finishPos.x - from.x, 0.f, finishPos.z - from.z);
    const float length2 = span.sqrMagnitude();
    if (length2 <= 1e-4f) return finishPos.y;
    // Share of the span covered, measured flat and clamped to its ends: a quarter of the way from
    // height 2 to 4 gives 2.5.
    const float t = Mathf::Clamp01(Vector3::Dot(Vector3(point.x - from.x, 0.f, point.z - from.z), span) / length2);
    return Mathf::Lerp(from.y, finishPos.y, t);
}

}  // namespace lintas
