// RoadPath: a driving line as a polyline on the ground plane (x, z; y is kept for show), with
// arc lengths, projection of a point onto it and points ahead along it. What the autopilot
// follows. A trip's line has thousands of points and is asked for several places a frame, so
// projection looks only at the segments in the grid cells around the point. Depends on
// core/math.h.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"

namespace lintas {

class RoadPath {
public:
    RoadPath() = default;
    explicit RoadPath(const std::vector<Vector3>& points);

    void Append(Vector3 point);
    [[nodiscard]] bool empty() const { return points_.size() < 2; }
    [[nodiscard]] float length() const { return distance_.empty() ? 0.f : distance_.back(); }
    [[nodiscard]] const std::vector<Vector3>& points() const { return points_; }

    // Arc length of the nearest point of the line to `p` (on the ground plane), and how far
    // `p` lies from it; of several equally near, the first along the line. The last answer
    // is kept: a frame asks it for one place several times.
    [[nodiscard]] float Project(Vector3 p, float* offset = nullptr) const;
    // The point at arc length `s`, clamped to the ends.
    [[nodiscard]] Vector3 PointAt(float s) const;
    // Unit ground-plane direction of the line at `s`.
    [[nodiscard]] Vector3 DirectionAt(float s) const;
    // The line moved `metres` to the left of its direction at each point: from a road's
    // centre line to the middle of the lane traffic keeps to.
    [[nodiscard]] RoadPath OffsetLeft(float metres) const;

private:
    [[nodiscard]] int SegmentAt(float s) const;
    void IndexSegments() const;
    [[nodiscard]] static std::uint64_t CellKey(int x, int z);

    struct Projection {
        Vector3 from;
        float s = 0.f;
        float offset = 0.f;
        bool valid = false;
    };

    std::vector<Vector3> points_;
    std::vector<float> distance_;
    mutable Projection last_;
    // Segment indices by the grid cells their bounds touch; built at the first projection.
    mutable std::unordered_map<std::uint64_t, std::vector<int>> cells_;
    mutable int cellsMin_[2] = {0, 0}, cellsMax_[2] = {-1, -1};
    mutable bool indexed_ = false;
};

}  // namespace lintas
