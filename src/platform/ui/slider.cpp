// Sliders (see slider.h).
#include "platform/ui/slider.h"

namespace lintas {

// Keeps a clamped value, shows it through the anchors of the fill and handle rects, and sets it
// from the pointer. The value and limit setters all end in Set, which clamps, stores, redraws and
// then notifies. Pointer input goes from screen to track space, then to a 0 to 1 share, and on
// through SetNormalizedValue. The limits must be set before the value: with the default range of 0
// to 1, SetValue(5) stores 1, and raising the maximum later does not bring the 5 back.
int Slider::axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

float Slider::Clamped(float v) const {
    // The limits are sorted first, so a minimum above the maximum still makes a valid range.
    v = Mathf::Clamp(v, Mathf::Min(min_, max_), Mathf::Max(min_, max_));
    return wholeNumbers_ ? Mathf::Round(v) : v;
}

void Slider::SetMinValue(float v) {
    min_ = v;
    // The stored value is run through the new limits and may change, which notifies listeners.
    // With a value of 8, lowering the maximum from 10 to 5 reports 5.
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    // An empty range has no meaningful share, so it reads as 0.
    if (Mathf::Approximately(min_, max_)) return 0.f;
    return Mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(Mathf::Lerp(min_, max_, n));
}

void Slider::Set(float v, bool notify) {
    const float next = Clamped(v);
    const bool changed = next != value_;
    value_ = next;
    // Redrawn even when the value is unchanged, because a new limit moves its place along the
    // track.
    UpdateVisuals();
    // Comes last, so a listener already sees the new value and anchors.
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // direction, fillRect and handleRect are plain fields; changing them on a live slider shows
    // only at the next Set or OnEnable.
    UpdateVisuals();
}

// The fill stretches from the start edge to the value; the handle's anchors sit at it.
void Slider::UpdateVisuals() {
    float n = normalizedValue();
    // Anchors run left to right and bottom to top. For RightToLeft at 0.25, n becomes 0.75: the
    // fill spans 0.75 to 1 and the handle sits at 0.75.
    if (reversed()) n = 1.f - n;
    const int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
        (a == 0 ? lo.x : lo.y) = reversed() ? n : 0.f;
        (a == 0 ? hi.x : hi.y) = reversed() ? 1.f : n;
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
        (a == 0 ? lo.x : lo.y) = n;
        (a == 0 ? hi.x : hi.y) = n;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    // The area the handle (or else the fill) moves in is the track.
    const RectTransform* track = GetComponent<RectTransform>();
    if (RectTransform* h = handleRect.get(); h && ParentRectTransform(*h)) {
        track = ParentRectTransform(*h);
    } else if (RectTransform* f = fillRect.get(); f && ParentRectTransform(*f)) {
        track = ParentRectTransform(*f);
    }
    if (!track) return;
    const Rect r = track->rect();
    const Vector2 local = track->ScreenToLocal(screenPoint);
    const float extent = axis() == 0 ? r.width : r.height;
    // A track without length would mean dividing by zero, so the value is left as it is.
    if (extent <= 0.f) return;
    // On a track 200 wide with xMin at -100, a local x of -50 gives 50 / 200 = 0.25, or 0.75 once
    // reversed.
    float n = axis() == 0 ? (local.x - r.xMin()) / extent : (local.y - r.yMin()) / extent;
    n = Mathf::Clamp01(n);
    SetNormalizedValue(reversed() ? 1.f - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base runs first to record the press, even when the slider may not take a value.
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace lintas
