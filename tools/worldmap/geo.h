// Plane geometry of the map: world points in metres (x east, z north) and the
// latitude/longitude projection that puts the cities at their real relative places.
// Depends on nothing but the standard library.
#pragma once

#include <cmath>
#include <vector>

namespace lintas::worldmap {

struct Point2 {
    double x = 0.0;
    double z = 0.0;

    Point2 operator+(Point2 o) const { return {x + o.x, z + o.z}; }
    Point2 operator-(Point2 o) const { return {x - o.x, z - o.z}; }
    Point2 operator*(double s) const { return {x * s, z * s}; }
    bool operator==(const Point2&) const = default;
};

inline double Dot(Point2 a, Point2 b) { return a.x * b.x + a.z * b.z; }
inline double Cross(Point2 a, Point2 b) { return a.x * b.z - a.z * b.x; }
inline double Length(Point2 a) { return std::hypot(a.x, a.z); }
inline double Distance(Point2 a, Point2 b) { return Length(a - b); }
inline Point2 Normalized(Point2 a) {
    const double len = Length(a);
    return len > 0.0 ? a * (1.0 / len) : Point2{};
}
inline Point2 Lerp(Point2 a, Point2 b, double t) { return a + (b - a) * t; }
// A quarter turn clockwise seen from above: the right-hand side of a heading.
inline Point2 RightOf(Point2 dir) { return {dir.z, -dir.x}; }

// Compass heading in degrees of a direction: 0 = north (+z), 90 = east (+x); the engine's
// rotation about y that faces a transform along that direction.
inline double HeadingDegrees(Point2 dir) {
    return std::atan2(dir.x, dir.z) * 180.0 / 3.14159265358979323846;
}

struct LatLon {
    double lat = 0.0;
    double lon = 0.0;
};

// Equirectangular projection around a reference point, divided by the map scale. At the
// size of Java the distortion is under one percent, and it keeps one scale everywhere.
class Projection {
public:
    Projection(LatLon origin, double scale);

    [[nodiscard]] Point2 ToWorld(LatLon p) const;
    [[nodiscard]] double scale() const { return scale_; }

private:
    LatLon origin_;
    double scale_;
    double metresPerDegreeLon_;
    double metresPerDegreeLat_;
};

// Distance from p to the segment a-b, and the segment parameter of the nearest point.
double DistanceToSegment(Point2 p, Point2 a, Point2 b, double* t = nullptr);

// Even-odd point-in-polygon test.
bool InsidePolygon(const std::vector<Point2>& polygon, Point2 p);

// Distance from p to the outline of a closed polygon.
double DistanceToOutline(const std::vector<Point2>& polygon, Point2 p);

}  // namespace lintas::worldmap
