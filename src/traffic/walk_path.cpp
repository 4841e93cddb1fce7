// WalkPath: building the lane grid.
#include "traffic/walk_path.h"

#include "platform/core/transform.h"

namespace lintas {

namespace {
// Turns one row of path points into parallel lanes of waypoints. DrawCurved does the whole build:
// it collects the points, finds one sideways direction per point and shifts each lane along it.
// getNextPoint and getPointsTotal then read the stored grid and answer zero for a bad index or
// before a build. Changing the path, spacing or direction has no effect on the grid until
// DrawCurved runs again.
constexpr float kMinLineSpacing = 0.6f;

// A quarter turn about the vertical that takes forward (0, 0, 1) to right (1, 0, 0).
Vector3 Turn(Vector3 v) { return {v.z, v.y, -v.x}; }
}  // namespace

// Odd lanes lie on the negative side of the path and even ones on it or on the positive side, so
// choosing by parity gives each side its own direction. Under JalurKiri lanes 0 and 2 run forward
// and 1 and 3 back; JalurKanan is the reverse.
bool WalkPath::LaneRunsForward(EnumDir dir, int w) {
    switch (dir) {
        case EnumDir::Maju: return true;
        case EnumDir::Mundur: return false;
        case EnumDir::JalurKiri: return w % 2 == 0;
        case EnumDir::JalurKanan: return w % 2 == 1;
    }
    // Reached only by a value outside the four enumerators, such as one cast from an integer.
    return false;
}

// Null entries are dropped, so the result can be shorter than the list. A list holding nothing but
// nulls gives no points; it does not fall back to pathPoint.
std::vector<Vector3> WalkPath::PathPositions() const {
    if (pathPointTransform.empty()) return pathPoint;
    std::vector<Vector3> out;
    out.reserve(pathPointTransform.size());
    for (const Ref<GameObject>& t : pathPointTransform)
        if (t) out.push_back(t->transform().position());
    return out;
}

// Needs at least two points. Sums the backward-pointing segments on both sides of point i and
// turns the sum, so a corner gets a direction between its two segments. For points (0,0,0) and
// (0,0,10), b is (0,0,-10) and the result (-1,0,0): positive offsets lie to the left of the point
// order.
Vector3 WalkPath::SideAt(const std::vector<Vector3>& p, int i, bool loop) {
    const int n = static_cast<int>(p.size());
    Vector3 a, b;
    if (i == 0) {
        a = loop ? p[n - 1] - p[0] : Vector3::zero();
        b = p[0] - p[1];
    } else if (i == n - 1) {
        a = p[n - 2] - p[n - 1];
        b = loop ? p[n - 1] - p[0] : Vector3::zero();
    } else {
        a = p[i - 1] - p[i];
        b = p[i] - p[i + 1];
    }
    return Turn(a + b).normalized();
}

float WalkPath::LaneOffset(int w) const {
    // Lane 0 on the path (odd lane count) or half a spacing beside it (even); then -1, +1,
    // -2, +2 spacings from lane 0.
    const float base = numberOfWays % 2 == 0 ? 0.5f : 0.f;
    // Integer division pairs the lanes: w = 1 and 2 give k = 1, w = 3 and 4 give 2. Four lanes
    // land at 0.5, -0.5, 1.5, -1.5 and three at 0, -1, 1.
    const int k = (w + 1) / 2;
    return base + static_cast<float>(w % 2 == 1 ? -k : k);
}

void WalkPath::DrawCurved(bool withDraw) {
    (void)withDraw;
    // The clamped values are written back to the public fields, even when the build then stops for
    // want of points.
    if (numberOfWays < 1) numberOfWays = 1;
    if (lineSpacing < kMinLineSpacing) lineSpacing = kMinLineSpacing;
    const std::vector<Vector3> p = PathPositions();
    const int n = static_cast<int>(p.size());
    // Leaves an earlier grid untouched, and keeps SideAt from reading a second point that does not
    // exist.
    if (n < 2) return;
    _forward.assign(static_cast<size_t>(numberOfWays), false);
    // Five path points make seven entries, with the real ones at 1 to 5.
    pointLength.assign(static_cast<size_t>(numberOfWays), n + 2);
    points.assign(static_cast<size_t>(numberOfWays), std::vector<Vector3>(static_cast<size_t>(n + 2)));
    std::vector<Vector3> side(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) side[static_cast<size_t>(i)] = SideAt(p, i, loopPath);
    for (int w = 0; w < numberOfWays; ++w) {
        _forward[static_cast<size_t>(w)] = LaneRunsForward(direction, w);
        std::vector<Vector3>& lane = points[static_cast<size_t>(w)];
        const float offset = LaneOffset(w) * lineSpacing;
        for (int i = 0; i < n; ++i)
            lane[static_cast<size_t>(i + 1)] = p[static_cast<size_t>(i)] + side[static_cast<size_t>(i)] * offset;
        lane[0] = lane[1];
        lane[static_cast<size_t>(n + 1)] = lane[static_cast<size_t>(n)];
    }
}

// A bad index gives the origin, which looks like a valid point, so callers should check against
// getPointsTotal first.
Vector3 WalkPath::getNextPoint(int w, int index) const {
    if (w < 0 || w >= static_cast<int>(points.size())) return Vector3::zero();
    const std::vector<Vector3>& lane = points[static_cast<size_t>(w)];
    if (index < 0 || index >= static_cast<int>(lane.size())) return Vector3::zero();
    return lane[static_cast<size_t>(index)];
}

int WalkPath::getPointsTotal(int w) const {
    if (w < 0 || w >= static_cast<int>(pointLength.size())) return 0;
    return pointLength[static_cast<size_t>(w)];
}

}  // namespace lintas
