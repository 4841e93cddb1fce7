// Distances and projections are taken on the ground plane: the road's height follows the
// terrain and plays no part in steering.
#include "app/road_path.h"

#include <algorithm>
#include <cmath>

namespace lintas {
namespace {

constexpr float kPathCell = 32.f;  // metres: a few segments each

int PathCellOf(float v) { return static_cast<int>(std::floor(v / kPathCell)); }

}  // namespace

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
    indexed_ = false;
}

std::uint64_t RoadPath::CellKey(int x, int z) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(z);
}

void RoadPath::IndexSegments() const {
    cells_.clear();
    cellsMin_[0] = cellsMin_[1] = 0;
    cellsMax_[0] = cellsMax_[1] = -1;
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        const Vector3 a = points_[i], b = points_[i + 1];
        const int x0 = PathCellOf(std::min(a.x, b.x)), x1 = PathCellOf(std::max(a.x, b.x));
        const int z0 = PathCellOf(std::min(a.z, b.z)), z1 = PathCellOf(std::max(a.z, b.z));
        if (i == 0) cellsMin_[0] = x0, cellsMin_[1] = z0, cellsMax_[0] = x1, cellsMax_[1] = z1;
        cellsMin_[0] = std::min(cellsMin_[0], x0), cellsMin_[1] = std::min(cellsMin_[1], z0);
        cellsMax_[0] = std::max(cellsMax_[0], x1), cellsMax_[1] = std::max(cellsMax_[1], z1);
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z) cells_[CellKey(x, z)].push_back(static_cast<int>(i));
    }
    indexed_ = true;
}

float RoadPath::Project(Vector3 p, float* offset) const {
    if (points_.empty()) return 0.f;
    const Vector3 q = Flat(p);
    if (last_.valid && last_.from.x == q.x && last_.from.z == q.z) {
        if (offset) *offset = last_.offset;
        return last_.s;
    }
    if (!indexed_) IndexSegments();
    // Rings of cells outward from the point's own: a segment not met by ring r is at least r
    // cells' width away, so once the best is nearer than that the search is done.
    // Squared distances; of equal ones the lowest segment wins, as in a scan along the line.
    float bestS = 0.f;
    float best = (q - Flat(points_[0])).sqrMagnitude();
    int bestSegment = -1;
    auto consider = [&](int i) {
        const Vector3 a = Flat(points_[i]), b = Flat(points_[i + 1]);
        const Vector3 ab = b - a;
        const float t = Mathf::Clamp01(Vector3::Dot(q - a, ab) / ab.sqrMagnitude());
        const float d = (q - (a + ab * t)).sqrMagnitude();
        if (d < best || (d == best && bestSegment >= 0 && i < bestSegment)) {
            best = d;
            bestSegment = i;
            bestS = distance_[i] + t * (distance_[i + 1] - distance_[i]);
        }
    };
    const int cx = PathCellOf(q.x), cz = PathCellOf(q.z);
    const int rings = std::max({std::abs(cx - cellsMin_[0]), std::abs(cx - cellsMax_[0]),
                                std::abs(cz - cellsMin_[1]), std::abs(cz - cellsMax_[1])});
    for (int r = 0; r <= rings; ++r) {
        for (int x = cx - r; x <= cx + r; ++x) {
            const int step = (x == cx - r || x == cx + r) ? 1 : 2 * r;
            for (int z = cz - r; z <= cz + r; z += std::max(step, 1)) {
                const auto it = cells_.find(CellKey(x, z));
                if (it == cells_.end()) continue;
                for (int i : it->second) consider(i);
            }
        }
        const float reach = static_cast<float>(r) * kPathCell;
        if (bestSegment >= 0 && best < reach * reach) break;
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
