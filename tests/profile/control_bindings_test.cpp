// The player's controls in the profile: bindings survive a fresh load, the defaults return
// with one call, an odd stored value falls back (logged) without being lost, and what is
// bound is what moves the vehicle's axes and works the cab's switches.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/input/input_map.h"
#include "platform/input/touch_input.h"
#include "profile/control_bindings.h"
#include "wallet_fixture.h"

namespace lintas {
namespace {

// Follows a binding from its text to the vehicle: the text is parsed into one of an action's
// slots, stored in the profile, read back by a later load, and finally turned into an axis value
// or a switch state. Bindings sit in InputMap, axis values in TouchInput and stored text in
// PlayerPrefs, all reached through static calls, so the fixture loads the controls before a test
// and resets both input classes after it. Tests that simulate input record it in an InputState,
// call BeginFrame, and only then feed the axes or ask about a switch.
constexpr const char* kWheelGuid = "030000006d04000094c2000011010000";

class ControlBindings : public testing::FreshProfile {
protected:
    // The base set-up comes first because Load reads the profile; with nothing stored there, the
    // slots start out with their defaults.
    void SetUp() override {
        FreshProfile::SetUp();
        controls::Load();
    }
    // Undone in the reverse order of SetUp. Without the two resets a binding or an axis value from
    // one test would still be there in the next, since neither belongs to the fixture.
    void TearDown() override {
        InputMap::Reset();
        TouchInput::Reset();
        FreshProfile::TearDown();
    }
    static const controls::Action& ActionNamed(std::string_view id) {
        const controls::Action* action = controls::FindAction(id);
        EXPECT_TRUE(action) << id;
        return *action;
    }
    // The text has to parse, as value() is taken unchecked. An empty text is a valid binding too:
    // it leaves the slot with nothing bound.
    static void Bind(std::string_view id, int slot, std::string_view text) {
        controls::Bind(ActionNamed(id), slot, ParseBinding(text).value());
    }
    // Reads the slot back as text, so a comparison covers the formatting as well as the binding; a
    // cleared slot gives "".
    static std::string Slot(std::string_view id, int slot) {
        return FormatBinding(InputMap::Slots(id)->at(static_cast<size_t>(slot)).bound);
    }
};

TEST_F(ControlBindings, EveryActionHasItsSlotsAndUsableDefaults) {
    for (const controls::Action& action : controls::Actions()) {
        SCOPED_TRACE(action.id);
        ASSERT_TRUE(InputMap::Slots(action.id));
        EXPECT_EQ(InputMap::Slots(action.id)->size(), size_t{controls::kSlotCount});
        // The formatted default must equal the table's text letter for letter, so a default
        // written in any other spelling than FormatBinding's fails here.
        for (int slot = 0; slot < controls::kSlotCount; ++slot)
            EXPECT_EQ(FormatBinding(controls::DefaultBinding(action, slot)), action.defaults[slot]);
    }
}

// One button, one job: no two actions share a default joystick button, where "joystick
// button 10" (any joystick) is joystick 1's button 10 too.
TEST_F(ControlBindings, NoTwoActionsShareADefaultJoystickButton) {
    struct Button {
        int joystick = 0;  // 0: any
        int number = -1;
        std::string_view action;
    };
    std::vector<Button> seen;
    for (const controls::Action& action : controls::Actions()) {
        for (std::string_view text : action.defaults) {
            // sscanf needs a terminated string, which a string_view does not promise.
            const std::string binding(text);
            Button b{0, -1, action.id};
            // The pattern with a joystick number is tried first. "joystick 1 button 10" fills both
            // fields; "joystick button 3" stops at the word "button", leaves joystick at 0 for
            // any, and is then read by the second pattern. Keys, pads and axes match neither and
            // are skipped.
            if (std::sscanf(binding.c_str(), "joystick %d button %d", &b.joystick, &b.number) != 2 &&
                std::sscanf(binding.c_str(), "joystick button %d", &b.number) != 1)
                continue;
            // Joystick 1 button 4 and joystick 2 button 4 may coexist, but a 0 on either side
            // clashes with the same button number on every joystick.
            for (const Button& other : seen)
                if (other.number == b.number &&
                    (other.joystick == 0 || b.joystick == 0 || other.joystick == b.joystick))
                    ADD_FAILURE() << action.id << " and " << other.action << " share button " << b.number;
            seen.push_back(b);
        }
    }
    // Guards the loop itself: if the patterns stopped matching the defaults, nothing would be
    // compared and the test would pass without checking anything.
    EXPECT_GE(seen.size(), 8u);
}

TEST_F(ControlBindings, BindingsRoundTripThroughTheProfileAndDefaultsComeBack) {
    // Carries a device, a pedal, an inversion and a dead zone, so that losing any one of these
    // parts in storage shows up.
    const std::string wheelPedal = fmt::format("wheel {} pedal 2 invert dead 0.05", kWheelGuid);
    Bind("Headlights", 0, "key J");
    Bind("Throttle", controls::kWheelSlot, wheelPedal);
    Bind("HandBrake", 2, "");  // cleared
    // All three slots are stored together, separated by bars, although only slot 0 was changed:
    // the new key, an empty slot 1, and the untouched default of slot 2.
    EXPECT_EQ(PlayerPrefs::GetString("ControlHeadlights"), "key J||joystick button 3");

    // Drops the bindings in memory, so that what is read below can only come from the profile.
    InputMap::Reset();
    controls::Load();  // as the next start does
    EXPECT_EQ(Slot("Headlights", 0), "key J");
    EXPECT_EQ(Slot("Headlights", 2), "joystick button 3");
    EXPECT_EQ(Slot("Throttle", controls::kWheelSlot), wheelPedal);
    EXPECT_EQ(Slot("Throttle", 0), "key UpArrow");
    // A cleared slot is stored as empty and must stay so; it may not fall back to its default,
    // "pad a".
    EXPECT_EQ(Slot("HandBrake", 2), "");

    controls::RestoreDefaults();
    // Restoring removes the stored key instead of writing the defaults into it.
    EXPECT_FALSE(PlayerPrefs::HasKey("ControlHeadlights"));
    EXPECT_EQ(Slot("Headlights", 0), "key L");
    EXPECT_EQ(Slot("HandBrake", 2), "pad a");
}

TEST_F(ControlBindings, AnUnreadableStoredValueIsLoggedKeptAndTheDefaultsServe) {
    LogCapture log;
    // Only slot 0 is unreadable. It falls back to its default, key I, while the empty slots after
    // it are valid and are taken as they stand.
    PlayerPrefs::SetString("ControlWipers", "key Nope||");
    PlayerPrefs::SetString("ControlHazard", "key X");  // one slot where three belong
    controls::Load();
    EXPECT_EQ(Slot("Wipers", 0), "key I");
    EXPECT_EQ(Slot("Wipers", 2), "");  // what could be read is used
    EXPECT_EQ(Slot("Hazard", 2), "joystick button 2");
    // One warning for each of the two odd values, not one for each slot.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(PlayerPrefs::GetString("ControlWipers"), "key Nope||");
}

// What a bound input does to the axes the vehicle reads.
TEST_F(ControlBindings, BoundInputsDriveTheVehicleAxes) {
    struct Case {
        const char* action;
        int slot;
        std::string binding;
        void (*set)(InputState&);
        const char* axis;
        float value;
    };
    // The pedal rows show the order of the steps. At -0.2, inverting gives 0.2, the range -1 to 1
    // becomes 0 to 1 and gives 0.6, and the dead zone of 0.20 leaves (0.6 - 0.2) / 0.8 = 0.5,
    // negative because Brake pulls "Vertical" down. At 0.7 the same steps reach 0.15, inside the
    // dead zone, so the axis stays at 0.
    const Case cases[] = {
        {"Throttle", 0, "key U", [](InputState& s) { s.KeyPressed(KeyCode::U); }, "Vertical", 1.f},
        {"Throttle", 0, "key U", [](InputState& s) { s.KeyPressed(KeyCode::UpArrow); }, "Vertical",
         0.f},
        {"HandBrake", 2, "pad b", [](InputState& s) { s.PadButtonPressed(1); }, "Jump", 1.f},
        {"HandBrake", 1, "joystick button 4", [](InputState& s) { s.JoystickButtonPressed(1, 4); },
         "Jump", 1.f},
        {"SteerRight", 2, fmt::format("wheel {} axis 0", kWheelGuid),
         [](InputState& s) { s.SetJoystickAxis(1, 0, -0.3f); }, "Horizontal", -0.3f},
        {"SteerRight", 2, fmt::format("wheel {} axis 0 invert", kWheelGuid),
         [](InputState& s) { s.SetJoystickAxis(1, 0, -0.3f); }, "Horizontal", 0.3f},
        {"Brake", 2, fmt::format("wheel {} pedal 1 invert dead 0.20", kWheelGuid),
         [](InputState& s) { s.SetJoystickAxis(1, 1, 0.7f); }, "Vertical", 0.f},
        {"Brake", 2, fmt::format("wheel {} pedal 1 invert dead 0.20", kWheelGuid),
         [](InputState& s) { s.SetJoystickAxis(1, 1, -0.2f); }, "Vertical", -0.5f},
        {"SteerLeft", 2, "pad leftx- dead 0.10", [](InputState& s) { s.SetPadAxis(0, -0.05f); },
         "Horizontal", 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.binding);
        Bind(c.action, c.slot, c.binding);
        InputState state;
        state.PadConnected();
        JoystickDevice device;
        // The number is how the case's SetJoystickAxis call finds this device; the GUID is what
        // the wheel bindings name.
        device.number = 1;
        device.guid = kWheelGuid;
        device.axisCount = 3;
        state.JoystickConnected(device);
        c.set(state);
        state.BeginFrame(0.f);
        InputMap::FeedAxes(state);
        EXPECT_NEAR(TouchInput::GetAxis(c.axis), c.value, 1e-5f);
        // Otherwise a wheel axis bound to SteerRight would still act on "Horizontal" in the
        // SteerLeft case.
        controls::RestoreDefaults();
    }
}

TEST_F(ControlBindings, ASwitchWorksFromItsNewKeyOnly) {
    Bind("Headlights", 0, "key J");
    InputState state;
    state.KeyPressed(KeyCode::J);
    state.BeginFrame(0.f);
    EXPECT_TRUE(InputMap::Down("Headlights", state));
    // J is let go and L, the former default, is pressed in the same frame. Only J may count, so
    // the switch reports a release and no press.
    state.KeyReleased(KeyCode::J);
    state.KeyPressed(KeyCode::L);
    state.BeginFrame(0.1f);
    EXPECT_FALSE(InputMap::Down("Headlights", state));
    EXPECT_TRUE(InputMap::Up("Headlights", state));
}

}  // namespace
}  // namespace lintas
