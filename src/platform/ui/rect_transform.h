// RectTransform: the rect of a UI object inside its parent's rect (anchors, pivot, anchored
// position, size delta). It sits beside the object's Transform: layout writes the pivot's
// place into the Transform's local x and y, and the Transform's rotation and scale turn and
// size the rect, so game code may rotate a wheel or scale a button and drawing and hit tests
// follow. Local units are canvas units; the root canvas maps them to screen pixels.
// Depends on core (object, transform) and rect_layout.h.
#pragma once

#include <array>

#include "platform/core/object.h"
#include "platform/ui/rect_layout.h"

namespace lintas {

class RectTransform final : public Component {
public:
    // Warns about a second rect transform on one object (only the first is used).
    void Awake() override;

    Vector2 anchorMin() const { return anchors_.anchorMin; }
    Vector2 anchorMax() const { return anchors_.anchorMax; }
    Vector2 pivot() const { return anchors_.pivot; }
    Vector2 anchoredPosition() const { return anchors_.anchoredPosition; }
    Vector2 sizeDelta() const { return anchors_.sizeDelta; }
    const RectAnchors& anchors() const { return anchors_; }
    void SetAnchorMin(Vector2 v) { anchors_.anchorMin = v; }
    void SetAnchorMax(Vector2 v) { anchors_.anchorMax = v; }
    void SetPivot(Vector2 v) { anchors_.pivot = v; }
    void SetAnchoredPosition(Vector2 v) { anchors_.anchoredPosition = v; }
    void SetSizeDelta(Vector2 v) { anchors_.sizeDelta = v; }
    void SetAnchors(const RectAnchors& anchors) { anchors_ = anchors; }
    // Sets the size along one axis (0 = x, 1 = y) without moving the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rect in local space (the pivot is the origin), from the parent's current rect.
    Rect rect() const;
    // The parent's rect, or an empty rect at the origin when the parent has none.
    Rect parentRect() const;

    // Writes the pivot's place into the Transform's local x, y (z is kept). The layout pass
    // hands down the parent's rect; returns this rect.
    Rect ApplyLayout() { return ApplyLayout(parentRect()); }
    Rect ApplyLayout(const Rect& parentRect);

    // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> GetWorldCorners() const;
    // Screen pixel to local space of this rect (z = 0 plane).
    Vector2 ScreenToLocal(Vector2 screenPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    Vector2 screenCenter() const;

private:
    RectAnchors anchors_;
};

// The rect transform of the parent object, or null.
RectTransform* ParentRectTransform(const Component& c);

}  // namespace lintas
