// The two input backends: SDL events turned into frame state (keys, joysticks, pads), and the
// headless script's timing of taps.
#include <SDL.h>

#include <gtest/gtest.h>

#include "platform/input/headless_input.h"
#include "platform/input/input.h"
#include "platform/input/sdl_input_backend.h"
#include "platform/input/touch_input.h"
#include "platform/input/virtual_input.h"

namespace lintas {
namespace {

// Feeds hand-built SDL events and scripted taps into the two input backends and reads the result
// from their InputState. In both, input is gathered first and becomes visible at the next
// BeginFrame, which also works out the down and up edges, so each test sends input, begins a frame
// and then checks. Joysticks and pads are SDL virtual devices, attached for a test and detached at
// its end. The frame time is one sixtieth of a second.
constexpr float kFrameTime = 1.f / 60.f;

// A nonzero repeat marks the event as the keyboard's auto-repeat instead of a fresh press.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.repeat = repeat;
    e.key.keysym.sym = sym;
    return e;
}

// The id is the joystick's instance id, not its device index. The state field is kept in step with
// the event type, as SDL would send it.
SDL_Event JoyButtonEvent(Uint32 type, SDL_JoystickID id, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.jbutton.which = id;
    e.jbutton.button = button;
    e.jbutton.state = type == SDL_JOYBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// A plugged-in virtual joystick, announced to the backend as SDL would.
SDL_JoystickID PlugJoystick(SdlInputBackend& backend) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_ARCADE_STICK;
    // Enough buttons for the numbers 7 and 10 that the test presses.
    desc.nbuttons = 16;
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(device, 0) << SDL_GetError();
    SDL_Event added{};
    added.type = SDL_JOYDEVICEADDED;
    // SDL's added event carries a device index, while button and removal events carry the instance
    // id; hence this function returns the latter for later use.
    added.jdevice.which = device;
    backend.HandleEvent(added);
    return SDL_JoystickGetDeviceInstanceID(device);
}

class SdlInputBackendTest : public ::testing::Test {
protected:
    void TearDown() override {
        TouchInput::Reset();
        // Input may still point at the state of a backend that was local to the test body and is
        // already destroyed, so the pointer is cleared.
        Input::SetState(nullptr);
    }
};

TEST_F(SdlInputBackendTest, KeysMapFromSdlAndRepeatsAreIgnored) {
    SdlInputBackend backend;
    backend.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_c));
    backend.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_UP));
    backend.BeginFrame(0.f, kFrameTime);
    EXPECT_TRUE(backend.state().GetKeyDown(KeyCode::C));
    EXPECT_TRUE(backend.state().GetKey(KeyCode::UpArrow));

    backend.HandleEvent(KeyEvent(SDL_KEYUP, SDLK_c));
    // If the repeat were taken as a press, the key would be down again and the last check would
    // fail.
    backend.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_c, 1));  // held-key repeat after a release
    backend.BeginFrame(kFrameTime, kFrameTime);
    EXPECT_TRUE(backend.state().GetKeyUp(KeyCode::C));
    EXPECT_FALSE(backend.state().GetKey(KeyCode::C));
}

TEST_F(SdlInputBackendTest, JoysticksAreNumberedInConnectionOrder) {
    SdlInputBackend backend;
    const SDL_JoystickID first = PlugJoystick(backend);
    const SDL_JoystickID second = PlugJoystick(backend);
    // The second stick presses first, which shows that numbers follow the order of plugging in and
    // not the order of use.
    backend.HandleEvent(JoyButtonEvent(SDL_JOYBUTTONDOWN, second, 7));
    backend.HandleEvent(JoyButtonEvent(SDL_JOYBUTTONDOWN, first, 10));
    backend.BeginFrame(0.f, kFrameTime);
    // The named buttons are looked up through Input's current state, so it has to be set before
    // the queries.
    Input::SetState(&backend.state());
    EXPECT_TRUE(Input::GetButtonDown("joystick 2 button 7"));
    EXPECT_TRUE(Input::GetButtonDown("joystick 1 button 10"));
    EXPECT_FALSE(Input::GetButtonDown("joystick 1 button 7"));

    // Unplugging lets go of its buttons, so nothing stays stuck down.
    SDL_Event removed{};
    removed.type = SDL_JOYDEVICEREMOVED;
    removed.jdevice.which = second;
    backend.HandleEvent(removed);
    backend.BeginFrame(kFrameTime, kFrameTime);
    EXPECT_TRUE(Input::GetButtonUp("joystick 2 button 7"));
    EXPECT_TRUE(Input::GetButton("joystick 1 button 10"));
    // Goes from the highest index down, because detaching a device shifts the indices after it.
    for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
        if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
}

// A virtual pad that SDL maps as a controller comes and goes as a hot-plugged one would.
TEST_F(SdlInputBackendTest, PluggedGamepadReportsItsMappedAxesAndButtonsUntilUnplugged) {
    SdlInputBackend backend;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // SDL's own enum counts give the virtual pad one axis and one button for each that a
    // controller can have.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    // Controller events make sense only if SDL has a mapping for the device.
    ASSERT_TRUE(SDL_IsGameController(device));
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = device;
    backend.HandleEvent(added);
    // SDL announces a controller both as a controller and as a joystick. The event is a union in
    // which both forms keep the device index in the same place, so changing the type is enough.
    added.type = SDL_JOYDEVICEADDED;
    backend.HandleEvent(added);
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = id;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // The lowest value of a signed 16-bit axis must come out as exactly -1.
    e.caxis.value = -32768;
    backend.HandleEvent(e);
    e.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // About half of the trigger's range of 0 to 32767; the check allows 1e-3 for the rounding.
    e.caxis.value = 16384;
    backend.HandleEvent(e);
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.which = id;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
    button.cbutton.state = SDL_PRESSED;
    backend.HandleEvent(button);
    backend.BeginFrame(0.f, kFrameTime);
    const InputState& state = backend.state();
    EXPECT_TRUE(state.padConnected());
    EXPECT_FLOAT_EQ(state.padAxis(SDL_CONTROLLER_AXIS_LEFTX), -1.f);
    EXPECT_NEAR(state.padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 0.5f, 1e-3f);
    EXPECT_TRUE(state.GetPadButtonDown(SDL_CONTROLLER_BUTTON_Y));
    // Two announcements of one device must give a single entry. The assertion also protects the
    // indexing below.
    ASSERT_EQ(state.joysticks().size(), 1u);
    EXPECT_TRUE(state.joysticks()[0].gamepad);
    EXPECT_EQ(state.joysticks()[0].guid.size(), 32u);

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = id;
    backend.HandleEvent(removed);
    removed.type = SDL_JOYDEVICEREMOVED;
    removed.jdevice.which = id;
    backend.HandleEvent(removed);
    // The state reference taken earlier stays valid, as BeginFrame updates the state in place.
    backend.BeginFrame(kFrameTime, kFrameTime);
    EXPECT_FALSE(state.padConnected());
    EXPECT_FLOAT_EQ(state.padAxis(SDL_CONTROLLER_AXIS_LEFTX), 0.f);
    // Unplugging releases the held button, so the game sees an ordinary up edge, and the axis
    // returns to 0.
    EXPECT_TRUE(state.GetPadButtonUp(SDL_CONTROLLER_BUTTON_Y));
    EXPECT_TRUE(state.joysticks().empty());
    SDL_JoystickDetachVirtual(device);
}

TEST_F(SdlInputBackendTest, WithoutASensorTheKeyboardTilts) {
    SdlInputBackend backend;
    backend.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_RIGHT));
    // One key press stays held over 60 frames, one second in total, by which time the tilt has
    // reached its full value of 1.
    for (int i = 0; i < 60; ++i) backend.BeginFrame(i * kFrameTime, kFrameTime);
    const Vector3 a = backend.state().acceleration();
    EXPECT_NEAR(a.x, 1.f, 1e-5f);
    EXPECT_NEAR(a.y, 0.f, 1e-5f);
}

TEST_F(SdlInputBackendTest, PointerCoordinatesTurnBottomUp) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // The events name this window, whose size is needed to convert coordinates; it can stay
    // hidden.
    SDL_Window* window = SDL_CreateWindow("input", 0, 0, 800, 600, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    const Uint32 windowId = SDL_GetWindowID(window);
    SdlInputBackend backend;

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = windowId;
    motion.motion.x = 100;
    // SDL counts y from the top, the input state from the bottom: 600 - 50 = 550.
    motion.motion.y = 50;
    backend.HandleEvent(motion);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = 1;
    finger.tfinger.fingerId = 42;
    finger.tfinger.windowID = windowId;
    // Finger positions are fractions of the window: 0.25 * 800 = 200 across, and 600 - 0.25 * 600
    // = 450 up.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;
    backend.HandleEvent(finger);
    backend.BeginFrame(0.f, kFrameTime);

    EXPECT_EQ(backend.state().mousePosition(), (Vector2{100.f, 550.f}));
    ASSERT_EQ(backend.state().touches().size(), 1u);
    EXPECT_EQ(backend.state().touches()[0].position, (Vector2{200.f, 450.f}));
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(HeadlessInputTest, TapsGoDownInTheNextFrameAndUpInTheOneAfter) {
    HeadlessInput input;
    input.TapKey(KeyCode::C);
    EXPECT_TRUE(input.TapButton("joystick 2 button 7"));
    // The tap accepts joystick button names and reports false for other names such as this one.
    EXPECT_FALSE(input.TapButton("Jump"));
    input.Tap({200.f, 100.f});

    input.BeginFrame(0.f, kFrameTime);
    const InputState& s = input.state();
    EXPECT_TRUE(s.GetKeyDown(KeyCode::C));
    EXPECT_TRUE(s.GetButtonDown({2, 7}));
    ASSERT_EQ(s.touches().size(), 1u);
    EXPECT_EQ(s.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(s.touches()[0].position, (Vector2{200.f, 100.f}));

    input.BeginFrame(kFrameTime, kFrameTime);
    EXPECT_TRUE(s.GetKeyUp(KeyCode::C));
    EXPECT_TRUE(s.GetButtonUp({2, 7}));
    ASSERT_EQ(s.touches().size(), 1u);
    // The touch stays listed for the frame in which it ends and is gone in the next.
    EXPECT_EQ(s.touches()[0].phase, TouchPhase::Ended);

    input.BeginFrame(2 * kFrameTime, kFrameTime);
    EXPECT_FALSE(s.GetKeyUp(KeyCode::C));
    EXPECT_TRUE(s.touches().empty());
}

TEST(HeadlessInputTest, HeldAxesReachTheirLayer) {
    HeadlessInput::HoldAxis(AxisLayer::Virtual, "Vertical", -1.f);
    HeadlessInput::HoldAxis(AxisLayer::Touch, "Horizontal", 0.5f);
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Vertical"), -1.f);
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Horizontal"), 0.5f);
    // Vertical is held in the other layer, so it must not leak into this one.
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Vertical"), 0.f);
    HeadlessInput::ReleaseAxis(AxisLayer::Touch, "Horizontal");
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Horizontal"), 0.f);
    // The Vertical hold is still in force and the layer is global, so it is cleared for later
    // tests.
    VirtualInput::Reset();
}

}  // namespace
}  // namespace lintas
