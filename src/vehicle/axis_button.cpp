// AxisButton: held buttons summed per axis into the touch layer.
#include "vehicle/axis_button.h"

#include <algorithm>
#include <vector>

#include "platform/input/touch_input.h"

namespace lintas {

namespace {
// A function-local static is built on first use, so the list exists whenever a button registers.
std::vector<const AxisButton*>& LiveButtons() {
    static std::vector<const AxisButton*> buttons;
    return buttons;
}
}  // namespace

void AxisButton::OnPointerDown(PointerEventData& e) {
    e.Use();
    held_ = true;
    Publish();
}

void AxisButton::OnPointerUp(PointerEventData&) {
    held_ = false;
    Publish();
}

void AxisButton::OnEnable() {
    LiveButtons().push_back(this);
}

void AxisButton::OnDisable() {
    // Clearing held_ as well keeps a button that is enabled again from counting as pressed.
    std::erase(LiveButtons(), this);
    held_ = false;
    Publish();
}

void AxisButton::Publish() const {
    // Two held buttons worth 1 sum to 2 and publish 1; held 1 and -1 publish 0.
    float sum = 0.f;
    for (const AxisButton* b : LiveButtons())
        if (b->held_ && b->axisName == axisName) sum += b->value;
    TouchInput::SetAxis(AxisFeed::Control, axisName, Mathf::Clamp(sum, -1.f, 1.f));
}

}  // namespace lintas
