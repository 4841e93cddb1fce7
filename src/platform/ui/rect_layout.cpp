// Rectangle layout maths (see rect_layout.h).
#include "platform/ui/rect_layout.h"

namespace lintas {

namespace {

Vector2 PointInRect(const Rect& r, Vector2 normalized) {
    return {r.x + r.width * normalized.x, r.y + r.height * normalized.y};
}

}  // namespace

RectPlacement PlaceRect(const Rect& parentRect, const RectAnchors& a) {
    const Vector2 anchorLo = PointInRect(parentRect, a.anchorMin);
    const Vector2 anchorHi = PointInRect(parentRect, a.anchorMax);
    const Vector2 size = anchorHi - anchorLo + a.sizeDelta;
    // The anchored position is measured from the point between the anchors that the pivot
    // names, so a stretched rect keeps its pivot where its anchors put it.
    const Vector2 reference{Mathf::LerpUnclamped(anchorLo.x, anchorHi.x, a.pivot.x),
                            Mathf::LerpUnclamped(anchorLo.y, anchorHi.y, a.pivot.y)};
    RectPlacement out;
    out.localPosition = reference + a.anchoredPosition;
    out.rect = Rect(-a.pivot.x * size.x, -a.pivot.y * size.y, size.x, size.y);
    return out;
}

float SizeDeltaForSize(const Rect& parentRect, const RectAnchors& a, int axis, float size) {
    const float parentExtent = axis == 0 ? parentRect.width : parentRect.height;
    const float anchorSpan = (a.anchorMax[axis] - a.anchorMin[axis]) * parentExtent;
    return size - anchorSpan;
}

float CanvasScaleFactor(Vector2 screenSize, Vector2 reference, float match) {
    if (reference.x <= 0.f || reference.y <= 0.f || screenSize.x <= 0.f || screenSize.y <= 0.f) {
        return 1.f;
    }
    const float logWidth = std::log2(screenSize.x / reference.x);
    const float logHeight = std::log2(screenSize.y / reference.y);
    return std::exp2(Mathf::Lerp(logWidth, logHeight, match));
}

}  // namespace lintas
