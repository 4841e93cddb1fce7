// Rect placement from anchors and the screen canvas scale under different screen sizes.
#include "platform/ui/rect_layout.h"

#include <gtest/gtest.h>

namespace lintas {
namespace {

// A 800 x 600 parent with its pivot in the middle, as a full-screen canvas has.
const Rect kParent(-400.f, -300.f, 800.f, 600.f);

// One layout and its expected placement. The anchors list the lower and upper anchor as fractions
// of the parent, the pivot, the offset from the anchors and the size added to the anchored span.
// `localPosition` is measured from the parent's pivot, `rect` from the element's own pivot.
struct PlacementCase {
    const char* name;
    RectAnchors anchors;
    Vector2 localPosition;
    Rect rect;
};

TEST(RectLayout, PlacesRectsFromAnchorsPivotAndOffsets) {
    const PlacementCase cases[] = {
        {"centred fixed size",
         {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}},
         {0, 0},
         {-50, -25, 100, 50}},
        {"bottom-left corner, pivot at its corner",
         {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}},
         {-390, -280},
         {0, 0, 100, 50}},
        {"top-right corner, pivot at its corner",
         {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {40, 40}},
         {390, 290},
         {-40, -40, 40, 40}},
        {"full stretch with a 20 px margin",
         {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -40}},
         {0, 0},
         {-380, -280, 760, 560}},
        {"stretched along the top, pivot at top",
         {{0, 1}, {1, 1}, {.5f, 1}, {0, -5}, {0, 80}},
         {0, 295},
         {-400, -80, 800, 80}},
    };
    // For the bottom-left case the anchor is the parent's corner (-400, -300), and the offset (10,
    // 20) puts the pivot at (-390, -280). For the full stretch, the span 800 x 600 plus (-40, -40)
    // gives 760 x 560.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RectPlacement p = PlaceRect(kParent, c.anchors);
        EXPECT_EQ(p.localPosition, c.localPosition);
        EXPECT_FLOAT_EQ(p.rect.x, c.rect.x);
        EXPECT_FLOAT_EQ(p.rect.y, c.rect.y);
        EXPECT_FLOAT_EQ(p.rect.width, c.rect.width);
        EXPECT_FLOAT_EQ(p.rect.height, c.rect.height);
    }
}

TEST(RectLayout, StretchedRectFollowsParentSizeCornerRectDoesNot) {
    const RectAnchors stretch{{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}};
    // Both anchors sit on the bottom-right corner, so the span is zero and the size stays 64. Only
    // the position moves with the parent: 160 - 5 = 155 in the small one, 400 - 5 = 395 in the
    // large one.
    const RectAnchors corner{{1, 0}, {1, 0}, {1, 0}, {-5, 5}, {64, 64}};
    const Rect small(-160, -120, 320, 240);
    EXPECT_FLOAT_EQ(PlaceRect(small, stretch).rect.width, 300.f);
    EXPECT_FLOAT_EQ(PlaceRect(kParent, stretch).rect.width, 780.f);
    EXPECT_FLOAT_EQ(PlaceRect(small, corner).rect.width, 64.f);
    EXPECT_EQ(PlaceRect(small, corner).localPosition, Vector2(155, -115));
    EXPECT_EQ(PlaceRect(kParent, corner).localPosition, Vector2(395, -295));
}

TEST(RectLayout, SizeDeltaForSizeInvertsPlacement) {
    const RectAnchors a{{0, 0.25f}, {1, 0.75f}, {.5f, .5f}, {0, 0}, {0, 0}};
    RectAnchors sized = a;
    // Axis 1 is y. The anchors span half of the parent's 600, which is 300, so a height of 500
    // needs 200 more.
    sized.sizeDelta.y = SizeDeltaForSize(kParent, a, 1, 500.f);
    EXPECT_FLOAT_EQ(sized.sizeDelta.y, 200.f);
    EXPECT_FLOAT_EQ(PlaceRect(kParent, sized).rect.height, 500.f);
}

TEST(CanvasScale, MatchesWidthHeightOrBlend) {
    const Vector2 reference(1280, 720);
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1280, 720}, 0.5f, 1.f},
        {{2560, 1440}, 0.f, 2.f},
        {{1920, 720}, 0.f, 1.5f},
        {{1920, 720}, 1.f, 1.f},
        {{640, 1440}, 0.5f, 1.f},  // 0.5 wide, 2 tall: geometric
                                   // mean
        {{800, 600}, 1.f, 600.f / 720.f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(CanvasScaleFactor(c.screen, reference, c.match), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

// An empty screen would otherwise scale the canvas to nothing, and a zero reference width would be
// a divisor.
TEST(CanvasScale, DegenerateSizesGiveUnitScale) {
    EXPECT_FLOAT_EQ(CanvasScaleFactor({0, 0}, {1280, 720}, 0.5f), 1.f);
    EXPECT_FLOAT_EQ(CanvasScaleFactor({1280, 720}, {0, 720}, 0.5f), 1.f);
}

}  // namespace
}  // namespace lintas
