// Rect transforms (see rect_transform.h).
#include "platform/ui/rect_transform.h"

#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_lookup.h"

namespace lintas {

// Works out where a UI object's rect lies and converts between that local rect and screen pixels.
// rect() recurses through parentRect() up the hierarchy and stops at a root canvas or at a parent
// without a RectTransform, which counts as an empty rect. ApplyLayout instead takes the parent's
// rect from its caller and writes the result into the Transform. The screen-space methods combine
// rect(), which follows the anchors at once, with the Transform's matrix, which follows only after
// ApplyLayout. After an anchor change, layout must therefore run before the two agree.
RectTransform* ParentRectTransform(const Component& c) {
    Transform* parent = c.transform().parent();
    return parent ? FindExact<RectTransform>(parent->gameObject()) : nullptr;
}

void RectTransform::Awake() {
    if (FindExact<RectTransform>(gameObject()) != this) {
        Log::Warning("'" + name() + "' has more than one RectTransform; only the first is used " +
                     "(add it before any graphic, which adds one when missing)");
    }
}

Rect RectTransform::parentRect() const {
    const RectTransform* parent = ParentRectTransform(*this);
    return parent ? parent->rect() : Rect();
}

Rect RectTransform::rect() const {
    if (const Canvas* canvas = FindExact<Canvas>(gameObject()); canvas && canvas->isRootCanvas()) {
        return canvas->rootRect();
    }
    return PlaceRect(parentRect(), anchors_).rect;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    // Only sizeDelta is solved for, from the parent's current size, so a later change of that size
    // can change this rect again. An axis other than 0 is taken as y.
    const float delta = SizeDeltaForSize(parentRect(), anchors_, axis, size);
    if (axis == 0)
        anchors_.sizeDelta.x = delta;
    else
        anchors_.sizeDelta.y = delta;
}

Rect RectTransform::ApplyLayout(const Rect& parentRect) {
    // A root canvas takes its rect from the canvas itself; its anchors are ignored and its
    // Transform is left alone.
    if (const Canvas* canvas = FindExact<Canvas>(gameObject()); canvas && canvas->isRootCanvas()) {
        return canvas->rootRect();
    }
    const RectPlacement p = PlaceRect(parentRect, anchors_);
    Transform& t = transform();
    const Vector3 now = t.localPosition();
    // The Transform is written only when x or y really differs, so a repeated pass over a settled
    // layout changes nothing.
    if (now.x != p.localPosition.x || now.y != p.localPosition.y) {
        t.SetLocalPosition({p.localPosition.x, p.localPosition.y, now.z});
    }
    return p.rect;
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Matrix4x4& m = transform().localToWorldMatrix();
    auto at = [&](float x, float y) { return Vector2(m.MultiplyPoint3x4({x, y, 0.f})); };
    return {at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()),
            at(r.xMax(), r.yMin())};
}

// The rect lies in its local z = 0 plane and canvases face the screen, so only the 2 x 2 part
// and the offset of the matrix matter; solving that is far cheaper than a 4 x 4 inverse.
Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
    const Matrix4x4& m = transform().localToWorldMatrix();
    const float a = m(0, 0), b = m(0, 1), c = m(1, 0), d = m(1, 1);
    const float det = a * d - b * c;
    // A near-zero determinant has no usable inverse, so both coordinates come back infinite
    // instead of being divided by it.
    if (std::fabs(det) < 1e-12f) return {Mathf::Infinity, Mathf::Infinity};  // squashed flat
    const float x = screenPoint.x - m(0, 3), y = screenPoint.y - m(1, 3);
    // Inverse of the 2 x 2 part. With scale 2 and offset (100, 50), pixel (110, 60) gives x = y =
    // 10 and det = 4, so the local point is (5, 5).
    return {(d * x - b * y) / det, (a * y - c * x) / det};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    return rect().Contains(ScreenToLocal(screenPoint));
}

Vector2 RectTransform::screenCenter() const {
    return Vector2(transform().localToWorldMatrix().MultiplyPoint3x4(Vector3(rect().center())));
}

}  // namespace lintas
