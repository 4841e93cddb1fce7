// Setir: the on-screen steering wheel. The player turns the wheel image by dragging around
// its centre; released, it springs back a fixed step per frame. Its position, -1..1, feeds
// the touch layer's "Horizontal" axis while the wheel is shown. Depends on core, ui, input.
#pragma once

#include "platform/core/object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace lintas {

class Setir : public Component {
public:
    Ref<Image> setir;
    float maxAngle = 500.f;
    float wheelFreeSpeed = 10.f;  // degrees per frame, not scaled by frame time
    float centerDeadZoneRadius = 5.f;
    float defaultAlpha = 0.5f;
    float activeAlpha = 1.f;
    bool Interactable = true;
    Ref<RectTransform> wheelRect;
    Ref<CanvasGroup> canvasGroup;
    float wheelAngle = 0.f;  // degrees, positive is clockwise (steer right)
    float wheelTempAngle = 0.f;
    float wheelNewAngle = 0.f;
    bool isHold = false;
    Vector2 wheelCenter;  // screen pixels, origin bottom left
    Vector2 touchPos;
    Ref<EventTrigger> eventTrigger;

    // wheelAngle / maxAngle to three decimals, ties to even.
    float GetInput();
    int GetAngle();
    bool isPressed() { return isHold; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void OnPress(PointerEventData& e);
    void OnDragTo(PointerEventData& e);
    void Release();
    void SpringBack();
    void FollowPointer();
    float PointerAngle() const;

    float sentInput_ = 0.f;  // the value last written to the touch axis
};

}  // namespace lintas
