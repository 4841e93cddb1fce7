// A uniform grid over line segments for fast "nearest line within r" queries, used by the
// terrain to find roads and rivers near a point. Depends on geo.h.
#pragma once

#include <unordered_map>
#include <vector>

#include "worldmap/geo.h"

namespace lintas::worldmap {

class SegmentIndex {
public:
    explicit SegmentIndex(double cellSize) : cell_(cellSize) {}

    // Adds every segment of a polyline under the id `line`.
    void AddLine(int line, const std::vector<Point2>& points);

    struct Hit {
        int line = -1;
        int segment = -1;  // index of the segment's first point
        double t = 0.0;    // parameter along the segment
        double distance = 1e300;
    };
    // Nearest segment within `radius` of p; line == -1 when there is none.
    [[nodiscard]] Hit Nearest(Point2 p, double radius) const;

private:
    struct Entry {
        int line;
        int segment;
        Point2 a;
        Point2 b;
    };
    [[nodiscard]] long long Key(long long cx, long long cz) const { return cx * 1000003LL + cz; }

    double cell_;
    std::unordered_map<long long, std::vector<Entry>> cells_;
};

}  // namespace lintas::worldmap
