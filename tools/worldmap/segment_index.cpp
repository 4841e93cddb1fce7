// Segment grid.
#include "worldmap/segment_index.h"

#include <algorithm>
#include <cmath>

namespace lintas::worldmap {

// Files each segment under the grid cells its bounding box touches, so that a nearest-line query
// reads just the cells around its point. AddLine stores copies of the end points, so the caller's
// list may go away afterwards. Nearest then measures the exact distance to the candidates, since
// sharing a cell does not mean being within the radius.
void SegmentIndex::AddLine(int line, const std::vector<Point2>& points) {
    for (size_t i = 1; i < points.size(); ++i) {
        const Point2 a = points[i - 1], b = points[i];
        // Floor keeps cells even below zero: with 100 m cells, -50 falls in cell -1, where a plain
        // cast would give 0.
        const auto x0 = static_cast<long long>(std::floor(std::min(a.x, b.x) / cell_));
        const auto x1 = static_cast<long long>(std::floor(std::max(a.x, b.x) / cell_));
        const auto z0 = static_cast<long long>(std::floor(std::min(a.z, b.z) / cell_));
        const auto z1 = static_cast<long long>(std::floor(std::max(a.z, b.z) / cell_));
        for (long long cx = x0; cx <= x1; ++cx) {
            for (long long cz = z0; cz <= z1; ++cz) {
                cells_[Key(cx, cz)].push_back({line, static_cast<int>(i - 1), a, b});
            }
        }
    }
}

SegmentIndex::Hit SegmentIndex::Nearest(Point2 p, double radius) const {
    Hit best;
    // These cells cover the square around the search circle, so a segment within reach has its
    // nearest point, and hence an entry, in one of them.
    const auto x0 = static_cast<long long>(std::floor((p.x - radius) / cell_));
    const auto x1 = static_cast<long long>(std::floor((p.x + radius) / cell_));
    const auto z0 = static_cast<long long>(std::floor((p.z - radius) / cell_));
    const auto z1 = static_cast<long long>(std::floor((p.z + radius) / cell_));
    for (long long cx = x0; cx <= x1; ++cx) {
        for (long long cz = z0; cz <= z1; ++cz) {
            const auto it = cells_.find(Key(cx, cz));
            if (it == cells_.end()) continue;
            for (const Entry& e : it->second) {
                double t = 0.0;
                const double d = DistanceToSegment(p, e.a, e.b, &t);
                // Ties go to the lower line id so results never depend on hash order.
                if (d <= radius && (d < best.distance || (d == best.distance && e.line < best.line))) {
                    // A segment met again in another cell has the same distance and line id, so it
                    // changes nothing.
                    best = {e.line, e.segment, t, d};
                }
            }
        }
    }
    return best;
}

}  // namespace lintas::worldmap
