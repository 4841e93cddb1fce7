// ScrollRect: drags or wheel-scrolls its content rect inside the content's parent (the
// viewport, which usually carries a RectMask2D), kept within bounds so the content always
// covers the viewport; content smaller than the viewport sits at its top-left. Pair it with a
// GridLayoutGroup on the content for a thumbnail grid. Depends on rect_transform.h and
// pointer_events.h.
#pragma once

#include "platform/core/object.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"

namespace lintas {

class ScrollRect final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    // Canvas units moved per wheel step.
    float scrollSensitivity = 20.f;

    // 1 with the content's top at the viewport's top, 0 with its bottom at the bottom.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float n);

    // Moves the content to `anchoredPosition`, held within bounds.
    void SetContentPosition(Vector2 anchoredPosition);

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

private:
    // Content bounds in the viewport's space with the content at `anchoredPosition`.
    Rect ContentBounds(Vector2 anchoredPosition) const;
    Vector2 Clamp(Vector2 anchoredPosition) const;

    Vector2 pointerStart_;
    Vector2 contentStart_;
    bool dragging_ = false;
};

}  // namespace lintas
