// TombolTahan: a HUD button with a call list for press and one for release. Held, it runs
// `onDown` when pressed and `onUp` when let go (a brake lamp while the brake is held); latched,
// each press runs `onDown` and `onUp` in turn (a high beam switched on, then off).
// Depends on core, scene (event bindings) and ui pointer events.
#pragma once

#include "platform/core/object.h"
#include "platform/scene/event_binding.h"
#include "platform/ui/pointer_events.h"

namespace lintas {

class TombolTahan final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    EventBinding onDown;
    EventBinding onUp;
    bool latch = false;
    bool isOn = false;

    void Press();
    void Release();
    void OnPointerDown(PointerEventData&) override { Press(); }
    void OnPointerUp(PointerEventData&) override { Release(); }
    void OnDisable() override { Release(); }
};

// TombolKey: works the HUD button on its object from the player's binding of an input-map
// action ("Headlights"), as a press with the pointer would (a click, or a TombolTahan's press
// and release). The button's object must be active; hidden controls (faded out) still
// answer. Depends on core, input, ui.
class TombolKey final : public Component {
public:
    std::string action;

    void Start() override;
    void Update() override;
};

}  // namespace lintas
