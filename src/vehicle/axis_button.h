// AxisButton: an on-screen control held down to push a named touch-layer axis (the pedals
// push "Vertical", the left/right buttons "Horizontal", the hand-brake button "Jump"). The
// buttons of one axis add up, so letting go of one never cancels another still held.
// Depends on core, ui pointer events and the input module's touch layer.
#pragma once

#include <string>

#include "platform/core/object.h"
#include "platform/ui/pointer_events.h"

namespace lintas {

class AxisButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    std::string axisName = "Vertical";
    float value = 1.f;

    bool isHeld() const { return held_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Publish() const;
    bool held_ = false;
};

}  // namespace lintas
