// Press-to-bind: the first key, pad button, stick, trigger, wheel button or pedal that moves
// after the capture begins becomes the binding; Escape, Backspace and axes at rest do not.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/input/binding_capture.h"

namespace lintas {
namespace {

// Checks that a capture turns the first real movement after it begins into a binding, compared in
// its text form. Each test builds a rig with a connected pad and wheel, starts a capture, changes
// the input state, begins a frame and polls. The capture judges axes by their movement since it
// began, so a pedal at rest far from zero is not mistaken for input. The device id appears in both
// the rig and the expected texts, so it is shared here.
constexpr const char* kCapturedWheelGuid = "030000006d04000094c2000011010000";

struct Rig {
    InputState state;
    BindingCapture capture;
    Rig() {
        state.PadConnected();
        JoystickDevice wheel;
        wheel.number = 2;
        wheel.guid = kCapturedWheelGuid;
        wheel.axisCount = 3;
        state.JoystickConnected(wheel);
        state.SetJoystickAxis(2, 2, 1.f);  // a pedal resting at the top
        state.SetPadAxis(4, 0.f);
        // Makes the connections and resting values part of a finished frame before a capture
        // begins.
        state.BeginFrame(0.f);
    }
    // Runs one capture: begin, poll while nothing has moved, apply the change, begin a frame, poll
    // again. The first poll must wait even though pedal 2 rests at 1.
    template <typename Set>
    BindingCapture::Outcome After(Set set, bool onlyAxes = false, std::string device = {}) {
        capture.Begin(state, onlyAxes, std::move(device));
        EXPECT_EQ(capture.Poll(state), BindingCapture::Outcome::Waiting) << "nothing moved yet";
        set(state);
        state.BeginFrame(0.1f);
        return capture.Poll(state);
    }
};

TEST(BindingCapture, TheFirstInputToMoveBecomesTheBinding) {
    struct Case {
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*set)(InputState&);
        std::string binding;
    };
    const Case cases[] = {
        {[](InputState& s) { s.KeyPressed(KeyCode::J); }, "key J"},
        {[](InputState& s) { s.PadButtonPressed(2); }, "pad x"},
        // A pad press also shows as its raw joystick button: the mapped name wins.
        {[](InputState& s) {
             // The raw button is pressed first, so the result does not depend on the order of
             // arrival.
             s.JoystickButtonPressed(2, 0);
             s.PadButtonPressed(0);
         },
         "pad a"},
        {[](InputState& s) { s.JoystickButtonPressed(2, 5); }, "joystick 2 button 5"},
        {[](InputState& s) { s.SetPadAxis(0, -0.9f); }, "pad leftx- dead 0.10"},
        {[](InputState& s) { s.SetPadAxis(5, 0.7f); }, "pad righttrigger+ dead 0.10"},
        {[](InputState& s) { s.SetJoystickAxis(2, 0, 0.6f); },
         fmt::format("wheel {} axis 0+", kCapturedWheelGuid)},
        {[](InputState& s) { s.SetJoystickAxis(2, 2, -0.5f); },
         fmt::format("wheel {} pedal 2 invert", kCapturedWheelGuid)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.binding);
        // A new rig per case, so that presses and axis values from one case cannot reach the next.
        Rig rig;
        ASSERT_EQ(rig.After(c.set), BindingCapture::Outcome::Bound);
        EXPECT_EQ(FormatBinding(rig.capture.binding()), c.binding);
    }
}

TEST(BindingCapture, EscapeGivesUpBackspaceEmptiesAndSmallMovesWait) {
    Rig rig;
    EXPECT_EQ(rig.After([](InputState& s) { s.KeyPressed(KeyCode::Escape); }),
              BindingCapture::Outcome::Cancelled);
    Rig clear;
    EXPECT_EQ(clear.After([](InputState& s) { s.KeyPressed(KeyCode::Backspace); }),
              BindingCapture::Outcome::Cleared);
    Rig small;
    EXPECT_EQ(small.After([](InputState& s) {
        s.SetPadAxis(0, 0.3f);
        // Only 0.2 away from the resting value of 1; this and the 0.3 on the stick are too small
        // to bind, while 0.6 is enough in the table above.
        s.SetJoystickAxis(2, 2, 0.8f);
    }),
              BindingCapture::Outcome::Waiting);
}

// With axes only and a device given, the key, the pad button and even a full pad stick are passed
// over.
TEST(BindingCapture, TheWheelSetUpWaitsForAnAxisOfThatDevice) {
    Rig rig;
    EXPECT_EQ(rig.After(
                  [](InputState& s) {
                      s.KeyPressed(KeyCode::J);
                      s.PadButtonPressed(0);
                      s.SetPadAxis(0, 1.f);
                  },
                  true, kCapturedWheelGuid),
              BindingCapture::Outcome::Waiting);
    // The same capture goes on without a new Begin: the ignored input neither ended it nor blocks
    // the wheel axis that now moves.
    rig.state.SetJoystickAxis(2, 1, -0.7f);
    rig.state.BeginFrame(0.2f);
    ASSERT_EQ(rig.capture.Poll(rig.state), BindingCapture::Outcome::Bound);
    EXPECT_EQ(FormatBinding(rig.capture.binding()), fmt::format("wheel {} axis 1-", kCapturedWheelGuid));
}

}  // namespace
}  // namespace lintas
