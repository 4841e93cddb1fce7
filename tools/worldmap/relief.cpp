// Southness: the nearest shore crossings due north and due south of a point.
#include "worldmap/relief.h"

#include <algorithm>
#include <limits>

namespace lintas::worldmap {

double Southness(const std::vector<Point2>& land, Point2 p) {
    double north = std::numeric_limits<double>::max(), south = north;
    for (size_t i = 0, j = land.size() - 1; i < land.size(); j = i++) {
        const Point2 a = land[j], b = land[i];
        if ((a.x > p.x) == (b.x > p.x)) continue;  // the edge does not cross the meridian
        const double z = a.z + (p.x - a.x) / (b.x - a.x) * (b.z - a.z);
        if (z >= p.z) north = std::min(north, z - p.z);
        else south = std::min(south, p.z - z);
    }
    if (north == std::numeric_limits<double>::max() || south == std::numeric_limits<double>::max()) return 0.5;
    return north / (north + south);
}

double NorthPlainWeight(double southness) { return 1.0 - SmoothStep(0.3, 0.5, southness); }
double SouthHillWeight(double southness) { return SmoothStep(0.5, 0.72, southness); }

}  // namespace lintas::worldmap
