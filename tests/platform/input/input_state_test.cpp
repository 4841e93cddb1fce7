// Per-frame edges of keys and named joystick buttons, touch phases and deltas, the mouse as a
// touch, and the keyboard's tilt stand-in.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/keyboard_tilt.h"

namespace lintas {
namespace {

// Drives InputState with raw events and frame times and checks what a frame then reports for keys,
// joystick buttons, touches and the mouse. Events gather between calls of BeginFrame, which turns
// them into that frame's edges and phases, so every expectation belongs to the latest BeginFrame.
// The static Input functions read whichever state was last given to SetState. KeyboardTilt sits on
// top, turning held keys into an acceleration vector step by step. The name parsers for keys and
// joystick buttons are checked on their own.
constexpr float kFrame = 1.f / 60.f;

// One key's three answers for a frame. The defaulted comparison lets a single EXPECT_EQ check them
// together, so an unexpected edge fails as well as a missing one.
struct Edges {
    bool down, held, up;
    bool operator==(const Edges&) const = default;
};

Edges KeyEdges(const InputState& s, KeyCode k) {
    return {s.GetKeyDown(k), s.GetKey(k), s.GetKeyUp(k)};
}

TEST(InputStateTest, KeyGoesDownIsHeldAndGoesUpInSuccessiveFrames) {
    InputState state;
    state.KeyPressed(KeyCode::C);
    state.KeyPressed(KeyCode::C);  // key repeat is not a second press
    state.BeginFrame(0.f);
    EXPECT_EQ(KeyEdges(state, KeyCode::C), (Edges{true, true, false}));
    state.BeginFrame(kFrame);
    EXPECT_EQ(KeyEdges(state, KeyCode::C), (Edges{false, true, false}));
    state.KeyReleased(KeyCode::C);
    state.BeginFrame(2 * kFrame);
    EXPECT_EQ(KeyEdges(state, KeyCode::C), (Edges{false, false, true}));
    state.BeginFrame(3 * kFrame);
    EXPECT_EQ(KeyEdges(state, KeyCode::C), (Edges{false, false, false}));
}

TEST(InputStateTest, TapBetweenFramesStillShowsBothEdges) {
    InputState state;
    state.KeyPressed(KeyCode::Space);
    state.KeyReleased(KeyCode::Space);
    state.BeginFrame(0.f);
    // The key is already up when the frame starts, so it is not held, yet neither edge may be
    // lost.
    EXPECT_EQ(KeyEdges(state, KeyCode::Space), (Edges{true, false, true}));
}

TEST(InputStateTest, NamedJoystickButtonsMatchTheirJoystickOrAny) {
    InputState state;
    state.JoystickButtonPressed(2, 7);
    state.BeginFrame(0.f);
    // Input keeps the pointer and does not copy the state: the BeginFrame below changes its
    // answers without another SetState. The pointer is cleared at the end because the state is
    // local to this test.
    Input::SetState(&state);
    EXPECT_TRUE(Input::GetButtonDown("joystick 2 button 7"));
    // A name without a joystick number matches the button on any joystick.
    EXPECT_TRUE(Input::GetButtonDown("joystick button 7"));
    EXPECT_FALSE(Input::GetButtonDown("joystick 1 button 7"));
    EXPECT_FALSE(Input::GetButtonDown("joystick 1 button 10"));
    state.BeginFrame(kFrame);
    EXPECT_FALSE(Input::GetButtonDown("joystick 2 button 7"));
    EXPECT_TRUE(Input::GetButton("joystick 2 button 7"));

    LogCapture log;
    EXPECT_FALSE(Input::GetButton("Fire1"));
    EXPECT_FALSE(Input::GetButton("Fire1"));
    EXPECT_FALSE(Input::GetButton("joystick 9 button 1"));
    // Three lookups used two unknown names, and the repeated "Fire1" adds no second warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);  // once per unknown name
    Input::SetState(nullptr);
    EXPECT_FALSE(Input::GetButton("joystick 2 button 7"));
}

TEST(KeyCodeTest, EveryKeyRoundTripsThroughItsName) {
    // Walks the enum by number, so a key without a name fails here, and so do two keys sharing
    // one, since that name can parse back to only one of them.
    for (int i = 1; i < kKeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(ParseKeyCode(KeyName(key)), key) << KeyName(key);
    }
    EXPECT_EQ(KeyName(KeyCode::C), "C");
    EXPECT_EQ(KeyName(KeyCode::PageDown), "PageDown");  // the table ends where the enum does
    // Lookup ignores case, while KeyName gives the one fixed spelling.
    EXPECT_EQ(ParseKeyCode("space"), KeyCode::Space);
    EXPECT_EQ(ParseKeyCode("c"), KeyCode::C);
    EXPECT_EQ(ParseKeyCode("None"), std::nullopt);
    EXPECT_EQ(ParseKeyCode("Klakson"), std::nullopt);
}

TEST(JoystickButtonNameTest, ParsesOnlyWellFormedNames) {
    struct Case {
        const char* text;
        bool ok;
        int joystick;
        int button;
    };
    // A parsed joystick of 0 stands for the form without a number, so writing "joystick 0" is
    // refused. Button 32 is out of range, and trailing characters spoil the whole name.
    const Case cases[] = {
        {"joystick 1 button 10", true, 1, 10}, {"joystick 2 button 7", true, 2, 7},
        {"joystick button 0", true, 0, 0},     {"joystick 0 button 1", false, 0, 0},
        {"joystick 1 button", false, 0, 0},    {"joystick 1 button 3x", false, 0, 0},
        {"joystick 1 button 32", false, 0, 0}, {"Jump", false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseJoystickButtonName(c.text);
        ASSERT_EQ(parsed.has_value(), c.ok) << c.text;
        // A refused name has no value to look into.
        if (!c.ok) continue;
        EXPECT_EQ(parsed->joystick, c.joystick) << c.text;
        EXPECT_EQ(parsed->button, c.button) << c.text;
    }
}

TEST(InputStateTest, TouchPhasesDeltasAndTimes) {
    InputState state;
    // 77 is the id the events use. The touch itself is reported with a fingerId counted from 0.
    state.TouchDown(77, {100.f, 50.f});
    state.BeginFrame(1.f);
    ASSERT_EQ(state.touches().size(), 1u);
    // A copy, since the list changes with each BeginFrame.
    Touch t = state.touches()[0];
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.deltaPosition, Vector2::zero());

    state.BeginFrame(1.1f);
    EXPECT_EQ(state.touches()[0].phase, TouchPhase::Stationary);

    state.TouchMoved(77, {104.f, 47.f});
    state.TouchMoved(77, {110.f, 40.f});  // several moves in one frame add up
    state.BeginFrame(1.2f);
    t = state.touches()[0];
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    // Measured from the position in the last frame: 110 - 100 and 40 - 50.
    EXPECT_EQ(t.deltaPosition, (Vector2{10.f, -10.f}));
    EXPECT_NEAR(t.deltaTime, 0.2f, 1e-5f);  // since the last change, not the last frame

    state.TouchUp(77, {112.f, 40.f});
    state.BeginFrame(1.25f);
    t = state.touches()[0];
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    EXPECT_EQ(t.deltaPosition, (Vector2{2.f, 0.f}));
    // The last change was the move at 1.2, so 1.25 - 1.2 = 0.05.
    EXPECT_NEAR(t.deltaTime, 0.05f, 1e-5f);
    // An ended touch is listed for one frame and then dropped.
    state.BeginFrame(1.3f);
    EXPECT_TRUE(state.touches().empty());
}

TEST(InputStateTest, FingersGetTheLowestFreeIdAndQuickTapsAreSeen) {
    InputState state;
    state.TouchDown(5, {0.f, 0.f});
    state.TouchDown(9, {10.f, 0.f});
    state.BeginFrame(0.f);
    ASSERT_EQ(state.touches().size(), 2u);
    EXPECT_EQ(state.touches()[1].fingerId, 1);

    state.TouchCanceled(5);
    state.TouchDown(3, {20.f, 0.f});  // down and up between two frames
    state.TouchUp(3, {20.f, 0.f});
    // The canceled touch is still listed in this frame and keeps fingerId 0, so the quick tap gets
    // 2 and the list grows to three.
    state.BeginFrame(kFrame);
    ASSERT_EQ(state.touches().size(), 3u);
    EXPECT_EQ(state.touches()[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(state.touches()[2].fingerId, 2);
    EXPECT_EQ(state.touches()[2].phase, TouchPhase::Began);
    // The tap showed Began in the last frame, so its Ended was held back until now. With the
    // canceled touch gone, the tap moves from index 2 to index 1.
    state.BeginFrame(2 * kFrame);
    ASSERT_EQ(state.touches().size(), 2u);
    EXPECT_EQ(state.touches()[1].phase, TouchPhase::Ended);
}

TEST(InputStateTest, LeftMouseButtonIsTouchZero) {
    InputState state;
    state.MouseMoved({30.f, 40.f});
    state.MouseButtonPressed(1);  // other buttons are not touches
    state.BeginFrame(0.f);
    EXPECT_TRUE(state.touches().empty());
    EXPECT_TRUE(state.GetMouseButtonDown(1));

    state.MouseButtonPressed(0);
    state.BeginFrame(kFrame);
    state.MouseMoved({35.f, 40.f});
    // Pressed at (30, 40) and moved to (35, 40), so touch zero reports a delta of (5, 0).
    state.BeginFrame(2 * kFrame);
    ASSERT_EQ(state.touches().size(), 1u);
    EXPECT_EQ(state.touches()[0].fingerId, 0);
    EXPECT_EQ(state.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(state.touches()[0].deltaPosition, (Vector2{5.f, 0.f}));
    EXPECT_EQ(state.mousePosition(), (Vector2{35.f, 40.f}));

    state.MouseButtonReleased(0);
    state.BeginFrame(3 * kFrame);
    // One release ends the touch and gives the button's up edge in the same frame.
    EXPECT_EQ(state.touches()[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(state.GetMouseButtonUp(0));
}

TEST(KeyboardTiltTest, HeldKeyTiltsTowardFullLockAndLevelsWhenReleased) {
    InputState state;
    KeyboardTilt tilt;
    // With no key down the device counts as level, and gravity points straight down the y axis.
    Vector3 a = tilt.Update(state, kFrame);
    EXPECT_NEAR(a.x, 0.f, 1e-6f);
    EXPECT_NEAR(a.y, -1.f, 1e-6f);

    state.KeyPressed(KeyCode::D);
    state.BeginFrame(0.f);
    for (int i = 0; i < 15; ++i) a = tilt.Update(state, kFrame);  // a quarter second: 45 degrees
    EXPECT_NEAR(tilt.angle(), 45.f, 1e-3f);
    // A further second at that speed would pass 90 degrees by far, so this shows the stop at full
    // lock. The angle is worked out from the returned vector, not from angle(), to check that the
    // two agree.
    for (int i = 0; i < 60; ++i) a = tilt.Update(state, kFrame);
    EXPECT_NEAR(Mathf::Atan2(a.x, -a.y) * Mathf::Rad2Deg, 90.f, 1e-3f);

    state.KeyReleased(KeyCode::D);
    state.KeyPressed(KeyCode::LeftArrow);
    state.BeginFrame(1.f);
    // Swinging from 90 to -90 takes 180 degrees, about one second at 45 degrees per quarter
    // second. Two seconds leave room to reach the other stop and stay there.
    for (int i = 0; i < 120; ++i) a = tilt.Update(state, kFrame);
    EXPECT_NEAR(tilt.angle(), -90.f, 1e-3f);
}

}  // namespace
}  // namespace lintas
