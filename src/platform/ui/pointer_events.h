// What the event system tells UI objects about a pointer (the mouse or one finger): the data
// record of one pointer and the handler interfaces a component implements to hear about it.
// A handler is found on the hit object or the nearest ancestor that has one. Depends on
// core/handle.h and core/math.h.
#pragma once

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace lintas {

class GameObject;

// The mouse's pointer id; touches use their finger id, 0 and up.
inline constexpr int kMousePointerId = -1;

struct PointerEventData {
    int pointerId = kMousePointerId;
    Vector2 position;       // screen pixels, origin bottom-left, y up
    Vector2 delta;          // movement since the previous record
    Vector2 pressPosition;  // where the press began
    Vector2 scrollDelta;
    Ref<GameObject> pointerEnter;     // topmost raycast target under the pointer
    Ref<GameObject> pointerPress;     // object that took the press (down/up/click)
    Ref<GameObject> rawPointerPress;  // raycast target hit at the press
    Ref<GameObject> pointerDrag;      // object that takes drag events
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    // Set at each press; a drag handler may clear it to follow the pointer from the first pixel.
    bool useDragThreshold = true;
    bool used = false;

    // Marks the event as consumed, for listeners that share one record.
    void Use() { used = true; }
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};

// Told at the press when the object may be dragged, before any drag event.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

}  // namespace lintas
