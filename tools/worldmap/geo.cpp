// Projection and polygon helpers of the map.
#include "worldmap/geo.h"

#include <algorithm>
#include <limits>
#include <numbers>

namespace lintas::worldmap {

namespace {
// Maps latitude and longitude to plane points, and measures points against segments and closed
// polygons. Outlines are vertex lists whose last vertex joins the first, so callers need not
// repeat it. DistanceToOutline takes the minimum of DistanceToSegment over the edges.
constexpr double kMetresPerDegreeLat = 110574.0;
constexpr double kMetresPerDegreeLonAtEquator = 111320.0;
}  // namespace

// The east-west factor is fixed at the origin's latitude: at 60 degrees it is 111320 * 0.5 = 55660
// m per degree.
Projection::Projection(LatLon origin, double scale)
    : origin_(origin),
      scale_(scale),
      metresPerDegreeLon_(kMetresPerDegreeLonAtEquator * std::cos(origin.lat * std::numbers::pi / 180.0)),
      metresPerDegreeLat_(kMetresPerDegreeLat) {}

Point2 Projection::ToWorld(LatLon p) const {
    return {(p.lon - origin_.lon) * metresPerDegreeLon_ / scale_,
            (p.lat - origin_.lat) * metresPerDegreeLat_ / scale_};
}

double DistanceToSegment(Point2 p, Point2 a, Point2 b, double* t) {
    const Point2 ab = b - a;
    const double len2 = Dot(ab, ab);
    // A zero-length segment gets parameter 0, which avoids dividing by zero and measures to a.
    const double u = len2 > 0.0 ? std::clamp(Dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
    if (t) *t = u;
    return Distance(p, a + ab * u);
}

bool InsidePolygon(const std::vector<Point2>& polygon, Point2 p) {
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point2 a = polygon[i];
        const Point2 b = polygon[j];
        // The first test skips edges level in z, so the division is never by zero.
        if ((a.z > p.z) != (b.z > p.z) && p.x < (b.x - a.x) * (p.z - a.z) / (b.z - a.z) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

double DistanceToOutline(const std::vector<Point2>& polygon, Point2 p) {
    double best = std::numeric_limits<double>::max();
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        best = std::min(best, DistanceToSegment(p, polygon[j], polygon[i]));
    }
    return best;
}

}  // namespace lintas::worldmap
