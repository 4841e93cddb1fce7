// MovePath: placing and advancing the lane cursor.
#include "traffic/move_path.h"

namespace lintas {

void MovePath::InitStartPosition(int _w, int _i, bool _loop, bool _forward) {
    forward = _forward;
    w = _w;
    targetPointsTotal = walkPath ? walkPath->getPointsTotal(0) - 2 : 0;
    loop = _loop;
    int t = forward ? _i + 1 : _i;
    if (loop && (_i < 1 || _i >= targetPointsTotal)) t = forward ? 1 : targetPointsTotal;
    targetPoint = t;
    finishPos = walkPath ? walkPath->getNextPoint(w, t) : Vector3::zero();
}

bool MovePath::Advance() {
    if (!walkPath) return false;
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
    if (!walkPath || targetPoint < 1 || targetPoint >= targetPointsTotal) return finishPos;
    return walkPath->getNextPoint(w, forward ? targetPoint + 1 : targetPoint - 1);
}

float MovePath::LaneHeightAt(Vector3 point) const {
    if (!walkPath) return finishPos.y;
    const Vector3 from = walkPath->getNextPoint(w, forward ? targetPoint - 1 : targetPoint + 1);
    const Vector3 span(finishPos.x - from.x, 0.f, finishPos.z - from.z);
    const float length2 = span.sqrMagnitude();
    if (length2 <= 1e-4f) return finishPos.y;
    const float t = Mathf::Clamp01(Vector3::Dot(Vector3(point.x - from.x, 0.f, point.z - from.z), span) / length2);
    return Mathf::Lerp(from.y, finishPos.y, t);
}

}  // namespace lintas
