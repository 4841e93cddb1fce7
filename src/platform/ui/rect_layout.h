// Rectangle layout maths: where a rect sits inside its parent from anchors, pivot, anchored
// position and size delta, and how a screen canvas scales with the screen. Pure functions
// over core/math.h, so layout can be checked without any scene objects.
#pragma once

#include "platform/core/math.h"

namespace lintas {

// The five values a rect transform stores.
struct RectAnchors {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.f, 0.f};
    Vector2 sizeDelta{100.f, 100.f};
};

struct RectPlacement {
    // Where the pivot lands, in the parent's local space (origin at the parent's pivot).
    Vector2 localPosition;
    // The rect in its own local space: the pivot is the origin.
    Rect rect;
};

// Places a rect inside `parentRect` (the parent's local rect, pivot at origin).
RectPlacement PlaceRect(const Rect& parentRect, const RectAnchors& anchors);

// Size delta that gives `size` along `axis` (0 = x, 1 = y) with the given anchors.
float SizeDeltaForSize(const Rect& parentRect, const RectAnchors& anchors, int axis, float size);

// Scale of a screen canvas: the reference resolution is scaled so that its width (match 0),
// its height (match 1) or a logarithmic blend of both fits the screen.
float CanvasScaleFactor(Vector2 screenSize, Vector2 referenceResolution, float matchWidthOrHeight);

}  // namespace lintas
