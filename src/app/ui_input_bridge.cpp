// Touch phases map one to one onto pointer phases; the finger id is the pointer id.
#include "app/ui_input_bridge.h"

#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"

namespace lintas {
namespace {

PointerPhase ToPointerPhase(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return PointerPhase::Began;
        case TouchPhase::Moved:
            return PointerPhase::Moved;
        case TouchPhase::Stationary:
            return PointerPhase::Stationary;
        case TouchPhase::Ended:
            return PointerPhase::Ended;
        case TouchPhase::Canceled:
            return PointerPhase::Canceled;
    }
    return PointerPhase::Moved;
}

}  // namespace

UiInputBridge::UiInputBridge(World& world, UiSystem& ui, bool hover)
    : world_(world), ui_(ui), hover_(hover) {
    world_.AddSystem(*this);
}

UiInputBridge::~UiInputBridge() {
    world_.RemoveSystem(*this);
}

void UiInputBridge::FrameBegin() {
    Canvas::SetScreenSize(
        Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
    for (const Touch& touch : Input::touches()) {
        // A finger that did not move tells the UI nothing new.
        if (touch.phase == TouchPhase::Stationary) continue;
        ui_.SubmitPointer({touch.fingerId, touch.position, ToPointerPhase(touch.phase), {}});
    }
    const Vector2 mouse = Input::mousePosition();
    const Vector2 scroll = Input::mouseScrollDelta();
    // The wheel reaches what is under the mouse, hover or not (scroll views, map panel).
    if (scroll != Vector2::zero()) {
        lastMouse_ = mouse;
        ui_.SubmitPointer({kMousePointerId, mouse, PointerPhase::Moved, scroll});
        return;
    }
    if (!hover_ || mouse == lastMouse_) return;
    lastMouse_ = mouse;
    ui_.SubmitPointer({kMousePointerId, mouse, PointerPhase::Moved, {}});
}

}  // namespace lintas
