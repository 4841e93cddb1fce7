// Scroll views (see scroll_rect.h).
#include "platform/ui/scroll_rect.h"

namespace lintas {

namespace {

// Offset along one axis that brings [lo, hi] back over [viewLo, viewHi]; a shorter span is
// aligned to the start edge (`alignHigh` for the top).
float AxisCorrection(float lo, float hi, float viewLo, float viewHi, bool alignHigh) {
    // Content that fits has no scroll range, so it is pinned to one edge wherever it was asked to
    // go.
    if (hi - lo <= viewHi - viewLo) return alignHigh ? viewHi - hi : viewLo - lo;
    // The span is longer than the view from here on, so a gap can be open at one end only. Over a
    // view of 0 to 100, a span of 10 to 210 gets -10, and one of -150 to 50 gets +50.
    if (lo > viewLo) return viewLo - lo;
    if (hi < viewHi) return viewHi - hi;
    return 0.f;
}

}  // namespace

Rect ScrollRect::ContentBounds(Vector2 anchoredPosition) const {
    const RectTransform* c = content.get();
    // Works on a copy of the anchors, so a position can be tried without moving the content.
    RectAnchors a = c->anchors();
    a.anchoredPosition = anchoredPosition;
    const RectPlacement p = PlaceRect(c->parentRect(), a);
    // The placed rect is relative to the content's pivot; adding the pivot's local position brings
    // it into the viewport's space. The content's own rotation and scale are not counted.
    return Rect(p.rect.x + p.localPosition.x, p.rect.y + p.localPosition.y, p.rect.width,
                p.rect.height);
}

Vector2 ScrollRect::Clamp(Vector2 pos) const {
    const Rect view = content->parentRect();
    const Rect b = ContentBounds(pos);
    // The corrections are added straight to the anchored position, which relies on the bounds
    // shifting one for one with it.
    pos.x += AxisCorrection(b.xMin(), b.xMax(), view.xMin(), view.xMax(), false);
    pos.y += AxisCorrection(b.yMin(), b.yMax(), view.yMin(), view.yMax(), true);
    return pos;
}

void ScrollRect::SetContentPosition(Vector2 anchoredPosition) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vector2 now = c->anchoredPosition();
    // A locked axis keeps its present position, whatever the caller asks for, but still passes
    // through Clamp.
    if (!horizontal) anchoredPosition.x = now.x;
    if (!vertical) anchoredPosition.y = now.y;
    c->SetAnchoredPosition(Clamp(anchoredPosition));
    // Applied at once so the Transform matches the new anchors without waiting for a layout pass.
    c->ApplyLayout();
}

float ScrollRect::verticalNormalizedPosition() const {
    const RectTransform* c = content.get();
    if (!c) return 0.f;
    const Rect view = c->parentRect();
    const Rect b = ContentBounds(c->anchoredPosition());
    const float hidden = b.height - view.height;
    // Nothing is hidden, so the content sits at the top, which is 1; this also avoids dividing by
    // zero.
    if (hidden <= 0.f) return 1.f;
    // With a view of 0 to 100 and content 300 high whose bottom is at -50, 200 units are hidden
    // and the result is 50 / 200 = 0.25.
    return Mathf::Clamp01((view.yMin() - b.yMin()) / hidden);
}

void ScrollRect::SetVerticalNormalizedPosition(float n) {
    RectTransform* c = content.get();
    if (!c) return;
    const Rect view = c->parentRect();
    const Rect b = ContentBounds(c->anchoredPosition());
    const float hidden = Mathf::Max(0.f, b.height - view.height);
    // Inverse of the getter: 0.25 with 200 hidden units puts the content's bottom 50 below the
    // view's.
    const float wantedMin = view.yMin() - Mathf::Clamp01(n) * hidden;
    SetContentPosition(c->anchoredPosition() + Vector2(0.f, wantedMin - b.yMin()));
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    const RectTransform* c = content.get();
    const RectTransform* view = c ? ParentRectTransform(*c) : nullptr;
    // Without a parent rect there is no space to measure the drag in, so dragging_ stays unset and
    // OnDrag does nothing.
    if (!view) return;
    dragging_ = true;
    // From the press, so the content keeps up with the finger across the drag threshold.
    pointerStart_ = view->ScreenToLocal(e.pressPosition);
    contentStart_ = c->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    const RectTransform* c = content.get();
    const RectTransform* view = c ? ParentRectTransform(*c) : nullptr;
    if (!dragging_ || !view) return;
    // Measured from the start of the drag in the viewport's space, which does not move with the
    // content. Movement past a bound is not added up, so the content follows again once the
    // pointer comes back to where the bound was met.
    SetContentPosition(contentStart_ + (view->ScreenToLocal(e.position) - pointerStart_));
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!content) return;
    // Wheel up shows what is above: the content moves down.
    Vector2 delta = e.scrollDelta * scrollSensitivity;
    // One step up at the default sensitivity of 20 lowers the anchored y by 20; both axes are
    // negated.
    SetContentPosition(content->anchoredPosition() + Vector2(-delta.x, -delta.y));
}

}  // namespace lintas
