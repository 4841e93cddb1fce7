// Rect transforms (see rect_transform.h).
#include "platform/ui/rect_transform.h"

#include "platform/ui/canvas.h"

namespace lintas {

RectTransform* ParentRectTransform(const Component& c) {
    Transform* parent = c.transform().parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::parentRect() const {
    const RectTransform* parent = ParentRectTransform(*this);
    return parent ? parent->rect() : Rect();
}

Rect RectTransform::rect() const {
    if (const Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        return canvas->rootRect();
    }
    return PlaceRect(parentRect(), anchors_).rect;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const float delta = SizeDeltaForSize(parentRect(), anchors_, axis, size);
    if (axis == 0)
        anchors_.sizeDelta.x = delta;
    else
        anchors_.sizeDelta.y = delta;
}

void RectTransform::ApplyLayout() {
    if (const Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) return;
    const Vector2 p = PlaceRect(parentRect(), anchors_).localPosition;
    Transform& t = transform();
    const Vector3 now = t.localPosition();
    if (now.x != p.x || now.y != p.y) t.SetLocalPosition({p.x, p.y, now.z});
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Matrix4x4& m = transform().localToWorldMatrix();
    auto at = [&](float x, float y) { return Vector2(m.MultiplyPoint3x4({x, y, 0.f})); };
    return {at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()),
            at(r.xMax(), r.yMin())};
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
    const Matrix4x4 inverse = transform().localToWorldMatrix().inverse();
    return Vector2(inverse.MultiplyPoint3x4({screenPoint.x, screenPoint.y, 0.f}));
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    return rect().Contains(ScreenToLocal(screenPoint));
}

Vector2 RectTransform::screenCenter() const {
    return Vector2(transform().localToWorldMatrix().MultiplyPoint3x4(Vector3(rect().center())));
}

}  // namespace lintas
