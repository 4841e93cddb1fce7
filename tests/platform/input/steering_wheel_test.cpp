// The wheel path through SDL virtual joysticks: axis values end to end, buttons and hat, and
// indices kept by GUID across unplugging.
#include <SDL.h>

#include <gtest/gtest.h>

#include "platform/input/steering_wheel.h"

namespace lintas {
namespace {

// A virtual device plugged in for the test; its own handle lets the test move its controls.
class VirtualDevice {
public:
    VirtualDevice(SDL_JoystickType type, Uint16 product, const char* name) {
        SDL_VirtualJoystickDesc desc{};
        // SDL checks this field to know which layout of the description it was given, so it has to
        // be set before attaching.
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = static_cast<Uint16>(type);
        // Eight axes fill the six named ones of WheelInputState and both sliders.
        desc.naxes = 8;
        desc.nbuttons = 16;
        desc.nhats = 1;
        desc.vendor_id = 0x1d50;
        // The product id becomes part of the device's GUID. Two devices made with the same product
        // therefore count as the same wheel, which the unplugging test relies on.
        desc.product_id = product;
        desc.name = name;
        // This is a device index, which can shift as devices come and go. It is used at once to
        // open the handle and is not stored.
        const int device = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(device, 0) << SDL_GetError();
        handle_ = SDL_JoystickOpen(device);
        EXPECT_NE(handle_, nullptr) << SDL_GetError();
    }
    ~VirtualDevice() { Unplug(); }

    // SDL applies virtual values at its next joystick update, so a test sees them only after
    // SteeringWheelSdk::Update.
    void SetAxis(int axis, Sint16 value) { SDL_JoystickSetVirtualAxis(handle_, axis, value); }
    void SetButton(int button, bool down) { SDL_JoystickSetVirtualButton(handle_, button, down); }
    void SetHat(Uint8 value) { SDL_JoystickSetVirtualHat(handle_, 0, value); }

    void Unplug() {
        if (!handle_) return;
        // The instance id has to be read while the handle is still open. It stays the same for the
        // device's life, so it finds the current index, which is what detaching asks for.
        const SDL_JoystickID id = SDL_JoystickInstanceID(handle_);
        SDL_JoystickClose(handle_);
        // Clearing the handle makes a second call, such as the one from the destructor, do
        // nothing.
        handle_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }

private:
    SDL_Joystick* handle_ = nullptr;
};

class SteeringWheelTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SteeringWheelSdk::Initialize()); }
    // Runs after the test body, whose local devices have already been detached by then.
    void TearDown() override { SteeringWheelSdk::Shutdown(); }
};

// A plain TEST without the fixture, so Initialize has not been called for it.
TEST(SteeringWheelSdkTest, NothingBeforeInitialisation) {
    EXPECT_FALSE(SteeringWheelSdk::Update());
    EXPECT_FALSE(SteeringWheelSdk::IsConnected(0));
    EXPECT_EQ(SteeringWheelSdk::GetState(0), nullptr);
}

TEST_F(SteeringWheelTest, AxesButtonsAndHatArriveInTheJoystickStateLayout) {
    VirtualDevice wheel(SDL_JOYSTICK_TYPE_WHEEL, 0x0001, "Virtual wheel");
    // Both ends of the range, the values around zero and two halves, to show that axes arrive
    // unscaled and in order. The first six go to lX through lRz, the last two to the sliders.
    const Sint16 values[] = {-32768, 0, 32767, -1, 1, -16384, 16384, -32767};
    for (int axis = 0; axis < 8; ++axis) wheel.SetAxis(axis, values[axis]);
    wheel.SetButton(3, true);
    wheel.SetHat(SDL_HAT_RIGHTUP);

    ASSERT_TRUE(SteeringWheelSdk::Update());
    ASSERT_TRUE(SteeringWheelSdk::IsConnected(0));
    // The reference is kept across the next Update and read again, so the state must be refreshed
    // in place.
    const WheelInputState& s = *SteeringWheelSdk::GetState(0);
    EXPECT_EQ(s.lX, -32768);
    EXPECT_EQ(s.lY, 0);
    EXPECT_EQ(s.lZ, 32767);
    EXPECT_EQ(s.lRx, -1);
    EXPECT_EQ(s.lRy, 1);
    EXPECT_EQ(s.lRz, -16384);
    EXPECT_EQ(s.rglSlider[0], 16384);
    EXPECT_EQ(s.rglSlider[1], -32767);
    // A pressed button is the high bit of its byte, not 1.
    EXPECT_EQ(s.rgbButtons[3], 0x80);
    EXPECT_EQ(s.rgbButtons[2], 0);
    // Hat directions are in hundredths of a degree clockwise from up, so right-up at 45 degrees is
    // 4500.
    EXPECT_EQ(s.rgdwPOV[0], 4500u);
    EXPECT_EQ(s.rgdwPOV[1], WheelInputState::kPovCentered);  // the device has one hat

    wheel.SetAxis(0, 32767);
    wheel.SetButton(3, false);
    wheel.SetHat(SDL_HAT_CENTERED);
    SteeringWheelSdk::Update();
    EXPECT_EQ(s.lX, 32767);
    EXPECT_EQ(s.rgbButtons[3], 0);
    EXPECT_EQ(s.rgdwPOV[0], WheelInputState::kPovCentered);
    EXPECT_FALSE(SteeringWheelSdk::IsConnected(1));
}

TEST_F(SteeringWheelTest, OnlyWheelsAreTaken) {
    // The device attaches and opens like a wheel; only its type keeps it out.
    VirtualDevice pad(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 0x0002, "Virtual pad");
    ASSERT_TRUE(SteeringWheelSdk::Update());
    EXPECT_FALSE(SteeringWheelSdk::IsConnected(0));
}

TEST_F(SteeringWheelTest, AWheelKeepsItsIndexAcrossUnplugging) {
    // Held by pointer so that it can be unplugged in the middle of the test.
    auto first = std::make_unique<VirtualDevice>(SDL_JOYSTICK_TYPE_WHEEL, 0x0010, "Wheel A");
    SteeringWheelSdk::Update();
    ASSERT_TRUE(SteeringWheelSdk::IsConnected(0));

    first.reset();
    SteeringWheelSdk::Update();
    EXPECT_FALSE(SteeringWheelSdk::IsConnected(0));

    VirtualDevice second(SDL_JOYSTICK_TYPE_WHEEL, 0x0020, "Wheel B");
    SteeringWheelSdk::Update();
    EXPECT_FALSE(SteeringWheelSdk::IsConnected(0));  // index 0 stays reserved for wheel A
    EXPECT_TRUE(SteeringWheelSdk::IsConnected(1));

    // The same product as the first device gives the same GUID, so it takes index 0 again, while
    // wheel B stays at 1.
    VirtualDevice again(SDL_JOYSTICK_TYPE_WHEEL, 0x0010, "Wheel A");
    again.SetAxis(0, -32768);
    SteeringWheelSdk::Update();
    ASSERT_TRUE(SteeringWheelSdk::IsConnected(0));
    EXPECT_EQ(SteeringWheelSdk::GetState(0)->lX, -32768);
    EXPECT_TRUE(SteeringWheelSdk::IsConnected(1));
}

}  // namespace
}  // namespace lintas
