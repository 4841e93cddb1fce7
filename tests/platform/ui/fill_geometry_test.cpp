// Filled-image outlines: the covered share of the image for each method, origin and amount.
#include "platform/ui/fill_geometry.h"

#include <gtest/gtest.h>

namespace lintas {
namespace {

TEST(FillGeometry, CoveredAreaEqualsAmountAtExactShares) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        float amount;
        float area;
    } cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, 0.3f, 0.3f},
        {FillMethod::Horizontal, FillOrigin::Right, 0.7f, 0.7f},
        {FillMethod::Vertical, FillOrigin::Bottom, 0.25f, 0.25f},
        {FillMethod::Vertical, FillOrigin::Top, 0.5f, 0.5f},
        {FillMethod::Radial360, FillOrigin::Bottom, 0.125f, 0.125f},
        {FillMethod::Radial360, FillOrigin::Top, 0.25f, 0.25f},
        {FillMethod::Radial360, FillOrigin::Left, 0.5f, 0.5f},
        {FillMethod::Radial360, FillOrigin::Right, 0.875f, 0.875f},
        {FillMethod::Radial360, FillOrigin::Bottom, 1.f, 1.f},
        {FillMethod::Radial360, FillOrigin::Bottom, 1.5f, 1.f},  // clamped
        {FillMethod::Horizontal, FillOrigin::Left, -0.2f, 0.f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(PolygonArea(FillPolygon(c.method, c.origin, c.amount, true)), c.area, 1e-5f)
            << static_cast<int>(c.method) << "/" << static_cast<int>(c.origin) << " @ " << c.amount;
    }
}

TEST(FillGeometry, LinearFillKeepsItsOriginEdge) {
    const auto fromRight = FillPolygon(FillMethod::Horizontal, FillOrigin::Right, 0.4f, true);
    for (Vector2 p : fromRight) EXPECT_GE(p.x, 0.6f - 1e-6f);
    const auto fromTop = FillPolygon(FillMethod::Vertical, FillOrigin::Top, 0.4f, true);
    for (Vector2 p : fromTop) EXPECT_GE(p.y, 0.6f - 1e-6f);
}

TEST(FillGeometry, RadialSweepDirectionFollowsClockwiseFlag) {
    // A quarter from the bottom edge: clockwise (y up) sweeps into the left half,
    // counter-clockwise into the right half.
    const auto cw = FillPolygon(FillMethod::Radial360, FillOrigin::Bottom, 0.25f, true);
    const auto ccw = FillPolygon(FillMethod::Radial360, FillOrigin::Bottom, 0.25f, false);
    for (Vector2 p : cw) EXPECT_LE(p.x, 0.5f + 1e-6f);
    for (Vector2 p : ccw) EXPECT_GE(p.x, 0.5f - 1e-6f);
    EXPECT_EQ(cw.back(), Vector2(0.f, 0.5f));
    EXPECT_EQ(ccw.back(), Vector2(1.f, 0.5f));
}

TEST(FillGeometry, RadialBetweenCornersIsNotLinearInArea) {
    // 1/16 of a turn from the bottom stops halfway to the corner in angle; on a square the
    // swept triangle is tan(22.5 deg) / 8 of the area, less than 1/16.
    const float area =
        PolygonArea(FillPolygon(FillMethod::Radial360, FillOrigin::Bottom, 1.f / 16.f, true));
    EXPECT_NEAR(area, std::tan(22.5f * Mathf::Deg2Rad) / 8.f, 1e-5f);
}

}  // namespace
}  // namespace lintas
