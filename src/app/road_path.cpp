// Distances and projections are taken on the ground plane: the road's height follows the
// terrain and plays no part in steering.
#include "app/road_path.h"

#include <algorithm>
#include <cmath>

namespace lintas {

RoadPath::RoadPath(const std::vector<Vector3>& points) {
    for (const Vector3& p : points) Append(p);
}

void RoadPath::Append(Vector3 point) {
    if (!points_.empty()) {
        const float step = Vector3::Distance(Flat(points_.back()), Flat(point));
        if (step < 1e-3f) return;  // a repeated point would give a segment with no direction
        distance_.push_back(distance_.back() + step);
    } else {
        distance_.push_back(0.f);
    }
    points_.push_back(point);
    last_.valid = false;
}

float RoadPath::Project(Vector3 p, float* offset) const {
    if (points_.empty()) return 0.f;
    const Vector3 q = Flat(p);
    if (last_.valid && last_.from.x == q.x && last_.from.z == q.z) {
        if (offset) *offset = last_.offset;
        return last_.s;
    }
    // Squared distances in the scan: it runs over every segment.
    float bestS = 0.f;
    float best = (q - Flat(points_[0])).sqrMagnitude();
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        const Vector3 a = Flat(points_[i]), b = Flat(points_[i + 1]);
        const Vector3 ab = b - a;
        const float t = Mathf::Clamp01(Vector3::Dot(q - a, ab) / ab.sqrMagnitude());
        const float d = (q - (a + ab * t)).sqrMagnitude();
        if (d < best) {
            best = d;
            bestS = distance_[i] + t * (distance_[i + 1] - distance_[i]);
        }
    }
    last_ = {q, bestS, std::sqrt(best), true};
    if (offset) *offset = last_.offset;
    return bestS;
}

int RoadPath::SegmentAt(float s) const {
    auto it = std::upper_bound(distance_.begin(), distance_.end(), s);
    int i = static_cast<int>(it - distance_.begin()) - 1;
    return std::clamp(i, 0, static_cast<int>(points_.size()) - 2);
}

Vector3 RoadPath::PointAt(float s) const {
    if (points_.empty()) return Vector3();
    if (points_.size() == 1) return points_[0];
    s = Mathf::Clamp(s, 0.f, length());
    const int i = SegmentAt(s);
    const float span = distance_[i + 1] - distance_[i];
    return Vector3::Lerp(points_[i], points_[i + 1], (s - distance_[i]) / span);
}

Vector3 RoadPath::DirectionAt(float s) const {
    if (empty()) return Vector3(0.f, 0.f, 1.f);
    const int i = SegmentAt(Mathf::Clamp(s, 0.f, length()));
    return Flat(points_[i + 1] - points_[i]).normalized();
}

RoadPath RoadPath::OffsetLeft(float metres) const {
    RoadPath moved;
    for (size_t i = 0; i < points_.size(); ++i) {
        // The direction of the segment ahead, the last point that of the one behind.
        const size_t a = i + 1 < points_.size() ? i : i - 1;
        Vector3 d = points_[a + 1] - points_[a];
        d.y = 0.f;
        d = d.normalized();
        moved.Append(points_[i] + Vector3(-d.z, 0.f, d.x) * metres);
    }
    return moved;
}

}  // namespace lintas
