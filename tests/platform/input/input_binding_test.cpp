// Bindings: their text form round trip, what each reads from a frame's state (keys, buttons,
// pad and wheel axes with inversion, ranges and dead zones), and the input map's fallback to
// a slot's default while the bound device is away.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/input/input_binding.h"
#include "platform/input/input_map.h"
#include "platform/input/touch_input.h"

namespace lintas {
namespace {

// Turns binding texts into InputBinding values, plays device events into an InputState, and
// compares what the bindings read with expected numbers. Events take effect at the next
// BeginFrame, so each check follows one, and the edge checks depend on how many frames have
// passed. The later tests go one layer up: InputMap joins bindings into named actions and axes,
// and FeedAxes writes the result to TouchInput, where it is read back. Those two hold static state
// shared between tests, which is why they run under a fixture that resets it.
constexpr const char* kWheelGuid = "030000006d04000094c2000011010000";

// A text that does not parse is reported as a failure, but the test goes on with an empty binding
// instead of dereferencing nothing.
InputBinding Bind(std::string_view text) {
    const auto binding = ParseBinding(text);
    EXPECT_TRUE(binding) << text;
    return binding.value_or(InputBinding{});
}

// A frame with a pad and a wheel (four axes) plugged in, whose inputs `set` moves.
template <typename Set>
InputState Frame(Set set) {
    InputState state;
    state.PadConnected();
    JoystickDevice wheel;
    // The cases address this number when they move a joystick. That is why "joystick 1 button 3"
    // reads nothing when button 3 of joystick 2 goes down.
    wheel.number = 2;
    wheel.guid = kWheelGuid;
    wheel.name = "Wheel";
    wheel.axisCount = 4;
    state.JoystickConnected(wheel);
    // Closes a first frame with everything at rest. What `set` does afterwards is then a change
    // within the second frame, which the check of BindingDown needs.
    state.BeginFrame(0.f);
    set(state);
    state.BeginFrame(0.1f);
    return state;
}

TEST(InputBinding, TextFormsRoundTripAndNonsenseIsRefused) {
    for (const char* text : {"key W", "key F1", "joystick button 3", "joystick 2 button 7", "pad a",
                             "pad leftshoulder", "pad leftx-", "pad righttrigger+ dead 0.05",
                             "pad lefty invert", "wheel 030000006d04000094c2000011010000 axis 0",
                             "wheel 030000006d04000094c2000011010000 axis 2- invert dead 0.10",
                             "wheel 030000006d04000094c2000011010000 pedal 1 invert"}) {
        const auto binding = ParseBinding(text);
        ASSERT_TRUE(binding) << text;
        // The output must equal the input exactly, so the texts above are in the form the
        // formatter writes, such as "dead 0.10" with two decimals.
        EXPECT_EQ(FormatBinding(*binding), text);
    }
    // Empty text is not refused: it parses to a binding that is itself empty.
    EXPECT_TRUE(ParseBinding("")->empty());
    // The parser has its own limits, apart from any plugged-in device: axis 9 is refused here,
    // while axis 5 parses and simply reads 0 on the four-axis wheel below.
    for (const char* text :
         {"key", "key Nope", "key W W", "pad", "pad z", "pad a invert", "pad leftx dead 2",
          "pad leftx dead x", "pad leftx loud", "wheel 1234 axis 0",
          "wheel "
          "030000006d04000094c2000011010000 axis 9",
          "wheel 030000006d04000094c2000011010000 knob 1", "joystick 9 button 1", "mouse 1"})
        EXPECT_FALSE(ParseBinding(text)) << text;
}

TEST(InputBinding, EachKindReadsItsInput) {
    // The setter is a plain function pointer, so the lambdas in the table cannot capture anything.
    struct Case {
        const char* binding;
        void (*set)(InputState&);
        float value;
        bool held;
    };
    // Held starts past half way: a reading of 0.5 is not held, while 0.6 is, whatever its sign.
    // With a dead zone of 0.10 an axis at 0.46 reads (0.46 - 0.10) / 0.90 = 0.4. An inverted pedal
    // reads (1 - axis) / 2, so 0 gives 0.5 and -1 gives 1.
    const Case cases[] = {
        {"key W", [](InputState& s) { s.KeyPressed(KeyCode::W); }, 1.f, true},
        {"key W", [](InputState& s) { s.KeyPressed(KeyCode::S); }, 0.f, false},
        {"joystick button 3", [](InputState& s) { s.JoystickButtonPressed(2, 3); }, 1.f, true},
        {"joystick 1 button 3", [](InputState& s) { s.JoystickButtonPressed(2, 3); }, 0.f, false},
        {"pad y", [](InputState& s) { s.PadButtonPressed(3); }, 1.f, true},
        {"pad leftx", [](InputState& s) { s.SetPadAxis(0, -0.4f); }, -0.4f, false},
        {"pad leftx-", [](InputState& s) { s.SetPadAxis(0, -0.8f); }, 0.8f, true},
        {"pad leftx+", [](InputState& s) { s.SetPadAxis(0, -0.8f); }, 0.f, false},
        {"pad lefty invert", [](InputState& s) { s.SetPadAxis(1, 0.6f); }, -0.6f, true},
        // A dead zone of 0.1 swallows the first tenth and stretches the rest over 0..1.
        {"pad leftx+ dead 0.10", [](InputState& s) { s.SetPadAxis(0, 0.08f); }, 0.f, false},
        {"pad leftx+ dead 0.10", [](InputState& s) { s.SetPadAxis(0, 0.46f); }, 0.4f, false},
        {"pad righttrigger+", [](InputState& s) { s.SetPadAxis(5, 1.f); }, 1.f, true},
        {"wheel 030000006d04000094c2000011010000 axis 0",
         [](InputState& s) { s.SetJoystickAxis(2, 0, 0.25f); }, 0.25f, false},
        // A pedal resting at +1 and pushed to -1, read inverted: half way down is 0.5.
        {"wheel 030000006d04000094c2000011010000 pedal 2 invert",
         [](InputState& s) { s.SetJoystickAxis(2, 2, 0.f); }, 0.5f, false},
        {"wheel 030000006d04000094c2000011010000 pedal 2 invert",
         [](InputState& s) { s.SetJoystickAxis(2, 2, 1.f); }, 0.f, false},
        {"wheel 030000006d04000094c2000011010000 pedal 2 invert dead 0.10",
         [](InputState& s) { s.SetJoystickAxis(2, 2, -1.f); }, 1.f, true},
        {"wheel 030000006d04000094c2000011010000 axis 5",  // the wheel has four axes
         [](InputState& s) { s.SetJoystickAxis(2, 5, 1.f); }, 0.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.binding);
        const InputBinding binding = Bind(c.binding);
        const InputState state = Frame(c.set);
        EXPECT_NEAR(BindingValue(binding, state), c.value, 1e-5f);
        EXPECT_EQ(BindingHeld(binding, state), c.held);
        EXPECT_EQ(BindingDown(binding, state), c.held) << "pressed in this frame";
    }
}

TEST(InputBinding, AnAxisPushedPastHalfWayGoesDownOnceAndUpOnce) {
    const InputBinding binding = Bind("pad righttrigger+");
    InputState state;
    state.PadConnected();
    state.SetPadAxis(5, 0.9f);
    state.BeginFrame(0.f);
    EXPECT_TRUE(BindingDown(binding, state));
    // No new axis event came in, so the axis keeps its 0.9: the binding stays held, but the down
    // edge lasts one frame only.
    state.BeginFrame(0.1f);
    EXPECT_FALSE(BindingDown(binding, state));
    EXPECT_TRUE(BindingHeld(binding, state));
    // 0.2 is back under the half-way mark, which counts as letting go although the trigger is not
    // fully at rest.
    state.SetPadAxis(5, 0.2f);
    state.BeginFrame(0.2f);
    EXPECT_TRUE(BindingUp(binding, state));
}

class InputMapTest : public ::testing::Test {
protected:
    // Actions, axes and fed values are static and would otherwise carry over into the next test.
    void TearDown() override {
        InputMap::Reset();
        TouchInput::Reset();
    }
};

TEST_F(InputMapTest, ASlotWhoseDeviceIsGoneReadsItsDefaultButKeepsItsBinding) {
    const std::string wheelAxis = fmt::format("wheel {} axis 0-", kWheelGuid);
    // Each slot pairs the bound input with its default: J over LeftArrow in the first, the wheel
    // axis over the pad stick in the second.
    InputMap::SetAction("SteerLeft", {{Bind("key J"), Bind("key LeftArrow")},
                                      {Bind(wheelAxis), Bind("pad leftx-")}});
    // The action right after the axis name pushes the axis towards -1, so a SteerLeft of 0.5 comes
    // out as -0.5.
    InputMap::SetAxes({{"Horizontal", "SteerLeft", "", ""}});

    InputState withWheel = Frame([](InputState& s) { s.SetJoystickAxis(2, 0, -0.5f); });
    InputMap::FeedAxes(withWheel);
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Horizontal"), -0.5f);

    // A fresh state that has a pad but never saw the wheel, so the second slot has to fall back to
    // "pad leftx-". The stick at -1 reads 1 there and steers the axis to -1.
    InputState noWheel;
    noWheel.PadConnected();
    noWheel.SetPadAxis(0, -1.f);
    noWheel.BeginFrame(0.f);
    InputMap::FeedAxes(noWheel);
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Horizontal"), -1.f) << "the pad default serves";
    const auto* slots = InputMap::Slots("SteerLeft");
    ASSERT_TRUE(slots);
    // Only the reading falls back. The slot still holds the wheel binding, so the player's choice
    // is not lost while the wheel is away.
    EXPECT_EQ(FormatBinding((*slots)[1].bound), wheelAxis);
    EXPECT_EQ(FormatBinding(InputMap::Effective((*slots)[1], noWheel)), "pad leftx-");

    InputState onlyTheOldKey;  // keys are always there: J replaced LeftArrow for good
    onlyTheOldKey.KeyPressed(KeyCode::LeftArrow);
    onlyTheOldKey.BeginFrame(0.f);
    EXPECT_FALSE(InputMap::Held("SteerLeft", onlyTheOldKey));
}

TEST_F(InputMapTest, TheClutchCutsTheThrottleButNotTheBrake) {
    InputMap::SetAction("Throttle", {{Bind("key W"), {}}});
    InputMap::SetAction("Brake", {{Bind("key S"), {}}});
    InputMap::SetAction("Clutch", {{Bind("pad lefttrigger+"), {}}});
    // Brake drives the axis negative, Throttle drives it positive, and Clutch scales down the
    // positive side.
    InputMap::SetAxes({{"Vertical", "Brake", "Throttle", "Clutch"}});
    InputState state;
    state.PadConnected();
    state.KeyPressed(KeyCode::W);
    state.SetPadAxis(4, 0.75f);
    state.BeginFrame(0.f);
    InputMap::FeedAxes(state);
    // W gives a full throttle of 1, and the clutch at 0.75 leaves a quarter of it.
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Vertical"), 0.25f);
    // W has to be let go first, so that the axis shows the brake alone. No event moves the clutch,
    // which is still at 0.75 when the brake reads its full -1.
    state.KeyReleased(KeyCode::W);
    state.KeyPressed(KeyCode::S);
    state.BeginFrame(0.1f);
    InputMap::FeedAxes(state);
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Vertical"), -1.f);
}

}  // namespace
}  // namespace lintas
