// BindingCapture: press-to-bind. Begun when the player picks what to bind, it watches the
// frames that follow for the first key or button that goes down or the first axis moved well
// away from where it rested, and makes a binding of it: a stick pushed one way binds that half,
// a pedal resting at one end binds its whole travel (inverted when it rests at the top).
// Escape gives up; Backspace or Delete asks for the slot to be emptied. Mouse buttons are
// left to the pointer, which picked the slot. Plain code over InputState.
#pragma once

#include <string>
#include <vector>

#include "platform/input/input_binding.h"

namespace lintas {

class BindingCapture {
public:
    enum class Outcome { Waiting, Bound, Cleared, Cancelled };

    // What every axis rests at now is the baseline moves are measured from. `onlyAxes`
    // waits for an axis (the wheel set-up); `device` keeps to that joystick's GUID.
    void Begin(const InputState& state, bool onlyAxes = false, std::string device = {});
    [[nodiscard]] Outcome Poll(const InputState& state);
    [[nodiscard]] const InputBinding& binding() const { return binding_; }

    // A joystick axis moved this far from rest counts as chosen.
    static constexpr float kMoveNeeded = 0.5f;

private:
    struct Rest {
        std::string guid;
        std::vector<float> axes;
    };
    bool PollKeys(const InputState& state, Outcome& outcome);
    bool PollButtons(const InputState& state);
    bool PollPadAxes(const InputState& state);
    bool PollJoystickAxes(const InputState& state);
    [[nodiscard]] const Rest* RestOf(const std::string& guid) const;

    bool onlyAxes_ = false;
    std::string device_;
    float padRest_[kPadAxisCount] = {};
    std::vector<Rest> rest_;
    InputBinding binding_;
};

}  // namespace lintas
