// The HUD's driving controls: the drive/reverse toggle, axis buttons adding up per axis, the
// pedal axes mirrored into the virtual layer (bound keys included), and the wheel device's
// pedal mapping.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/input/touch_input.h"
#include "platform/input/virtual_input.h"
#include "platform/ui/image.h"
#include "vehicle/axis_button.h"
#include "vehicle/logitech_input.h"
#include "vehicle/pedal_axes.h"
#include "vehicle/transmisi.h"

namespace lintas {
namespace {

// Drives the controls through their handlers in a bare world, with no canvas or ray cast, and
// reads the results back from the two static input layers.
class HudControls : public ::testing::Test {
protected:
    // Both layers outlive a test, so they are cleared before and after each one. A held axis would
    // otherwise carry over into the next.
    void SetUp() override {
        VirtualInput::Reset();
        TouchInput::Reset();
    }
    void TearDown() override {
        VirtualInput::Reset();
        TouchInput::Reset();
    }
    AxisButton* Button(const char* axis, float value, Transform* parent = nullptr) {
        GameObject* go = world.CreateGameObject(axis);
        if (parent) go->transform().SetParent(parent, false);
        auto* b = go->AddComponent<AxisButton>();
        b->axisName = axis;
        b->value = value;
        return b;
    }
    // Calls the handler directly with default event data, as the button needs only the fact of the
    // press.
    static void Down(AxisButton* b) {
        PointerEventData e;
        b->OnPointerDown(e);
    }
    static void Up(AxisButton* b) {
        PointerEventData e;
        b->OnPointerUp(e);
    }

    World world;
};

TEST_F(HudControls, ToggleSwapsThePictureAndTheControlSets) {
    // Both classes are driven through a Transmisi pointer and must behave alike.
    for (bool handBrakeClass : {false, true}) {
        SCOPED_TRACE(handBrakeClass ? "HandBreak" : "Transmisi");
        GameObject* maju = world.CreateGameObject("Maju");
        GameObject* mundur = world.CreateGameObject("Mundur");
        // The reverse controls start hidden to match the drive state, so the first toggle has
        // something to swap.
        mundur->SetActive(false);
        GameObject* button = world.CreateGameObject("Toggle");
        Transmisi* toggle =
            handBrakeClass ? button->AddComponent<HandBreak>() : button->AddComponent<Transmisi>();
        toggle->ReverseTarget = button->AddComponent<Image>();
        // The sprites carry only a name, which is enough to tell which picture is shown.
        toggle->ReverseSprite_D.name = "D";
        toggle->ReverseSprite_R.name = "R";
        toggle->Maju = maju;
        toggle->Mundur = mundur;

        toggle->ToggleReverse();
        EXPECT_TRUE(toggle->ReverseGear);
        EXPECT_EQ(toggle->ReverseTarget->sprite().name, "R");
        EXPECT_FALSE(maju->activeSelf());
        EXPECT_TRUE(mundur->activeSelf());
        toggle->ToggleReverse();
        EXPECT_FALSE(toggle->ReverseGear);
        EXPECT_EQ(toggle->ReverseTarget->sprite().name, "D");
        EXPECT_TRUE(maju->activeSelf());
        EXPECT_FALSE(mundur->activeSelf());
    }
}

// Each button adds its value while held: 1 for gas, then 1 - 1 = 0 with the brake, then -1 once
// gas is let go. Horizontal keeps its own sum throughout.
TEST_F(HudControls, ButtonsOfOneAxisAddUpAndLettingGoOfOneKeepsTheOther) {
    AxisButton* gas = Button("Vertical", 1.f);
    AxisButton* brake = Button("Vertical", -1.f);
    AxisButton* left = Button("Horizontal", -1.f);
    Down(gas);
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Vertical"), 1.f);
    Down(left);
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Horizontal"), -1.f);
    Down(brake);
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Vertical"), 0.f);
    Up(gas);
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Vertical"), -1.f);
    brake->gameObject().SetActive(false);  // a hidden control lets go
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Vertical"), 0.f);
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Horizontal"), -1.f);
}

// The axes exist as soon as the component is added, but their values are copied over once a frame,
// so every change needs a step before it is read.
TEST_F(HudControls, PedalAxesCarryTheHudAndTheBindingsIntoTheVirtualLayer) {
    GameObject* holder = world.CreateGameObject("PedalAxes");
    holder->AddComponent<PedalAxes>();
    EXPECT_TRUE(VirtualInput::AxisExists("Vertical"));
    EXPECT_TRUE(VirtualInput::AxisExists("Jump"));

    AxisButton* handBrake = Button("Jump", 1.f);
    Down(handBrake);
    world.Step();
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Jump"), 1.f);

    TouchInput::SetAxis(AxisFeed::Bindings, "Vertical", 1.f);  // a bound key held
    world.Step();
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Vertical"), 1.f);

    // Hiding the holder must take its axes out of the virtual layer again.
    holder->SetActive(false);
    EXPECT_FALSE(VirtualInput::AxisExists("Vertical"));
}

// Raw values are divided by 32768. A pedal uses only the negative half, turned positive: -16384
// gives 0.5, and 100 gives 0. The steering keeps its sign.
TEST(LogitechInput, PedalsRegisterOnlyTheirNegativeHalfAndZeroKeepsTheValue) {
    World world;
    auto* wheel = world.CreateGameObject("Wheel")->AddComponent<LogitechInput>();
    struct Case {
        int32_t x, y, rz;
        float xAxes, gas, brake;
    };
    // The rows run in order on one wheel, so each starts from the pedals the row before left. Row
    // two expects 0.5 and 1 only because row one set them.
    const Case steps[] = {
        {-32768, -16384, -32768, -1.f, 0.5f, 1.f},
        {16384, 0, 0, 0.5f, 0.5f, 1.f},  // 0 keeps the pedals where they were
        {0, 16384, 100, 0.f, 0.f, 0.f},
        {32767, -32768, -8192, 32767.f / 32768.f, 1.f, 0.25f},
    };
    for (const Case& c : steps) {
        SCOPED_TRACE(::testing::Message() << c.x << " " << c.y << " " << c.rz);
        WheelInputState state;
        state.lX = c.x;
        state.lY = c.y;
        state.lRz = c.rz;
        wheel->Read(state);
        EXPECT_FLOAT_EQ(wheel->xAxes, c.xAxes);
        EXPECT_FLOAT_EQ(wheel->GasInput, c.gas);
        EXPECT_FLOAT_EQ(wheel->BreakInput, c.brake);
    }
}

}  // namespace
}  // namespace lintas
