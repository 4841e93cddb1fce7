// Fill outlines (see fill_geometry.h).
#include "platform/ui/fill_geometry.h"

namespace lintas {

namespace {

std::vector<Vector2> Box(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

std::vector<Vector2> LinearFill(FillMethod method, FillOrigin origin, float t) {
    if (method == FillMethod::Horizontal) {
        return origin == FillOrigin::Right ? Box(1.f - t, 0.f, 1.f, 1.f) : Box(0.f, 0.f, t, 1.f);
    }
    return origin == FillOrigin::Top ? Box(0.f, 1.f - t, 1.f, 1.f) : Box(0.f, 0.f, 1.f, t);
}

// Angle (degrees, counter-clockwise from +x) of the middle of the origin edge.
float OriginAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Bottom:
            return -90.f;
        case FillOrigin::Right:
            return 0.f;
        case FillOrigin::Top:
            return 90.f;
        case FillOrigin::Left:
            return 180.f;
    }
    return -90.f;
}

// Where a ray from the centre at `deg` leaves the square [-1, 1]^2, mapped to 0..1.
Vector2 SquareEdgePoint(float deg) {
    const float rad = deg * Mathf::Deg2Rad;
    const float dx = std::cos(rad);
    const float dy = std::sin(rad);
    const float t = 1.f / Mathf::Max(std::fabs(dx), std::fabs(dy));
    return {0.5f + 0.5f * dx * t, 0.5f + 0.5f * dy * t};
}

// The sweep runs in the square's own space, so a quarter fill is a quarter of the image
// whatever its aspect.
std::vector<Vector2> RadialFill(FillOrigin origin, float t, bool clockwise) {
    const float start = OriginAngle(origin);
    const float sweep = t * 360.f;
    const float dir = clockwise ? -1.f : 1.f;
    std::vector<Vector2> points{{0.5f, 0.5f}, SquareEdgePoint(start)};
    // Corners sit at odd multiples of 45 degrees; the origin is always at a multiple of 90,
    // so the first corner is 45 degrees along the sweep and the rest follow every 90.
    for (float along = 45.f; along < sweep; along += 90.f) {
        points.push_back(SquareEdgePoint(start + dir * along));
    }
    points.push_back(SquareEdgePoint(start + dir * sweep));
    return points;
}

}  // namespace

std::vector<Vector2> FillPolygon(FillMethod method, FillOrigin origin, float amount,
                                 bool clockwise) {
    const float t = Mathf::Clamp01(amount);
    if (t <= 0.f) return {};
    if (t >= 1.f) return Box(0.f, 0.f, 1.f, 1.f);
    if (method == FillMethod::Radial360) return RadialFill(origin, t, clockwise);
    return LinearFill(method, origin, t);
}

float PolygonArea(const std::vector<Vector2>& p) {
    float twice = 0.f;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i];
        const Vector2 b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) * 0.5f;
}

}  // namespace lintas
