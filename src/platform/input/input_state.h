// InputState: one frame's view of keys, joystick buttons and axes, gamepads (through their
// controller mapping), mouse, touches and the accelerometer.
// Backends report events as they arrive; BeginFrame turns them into what this frame reads
// (went down, held, went up; touch phases and deltas). Plain class: no SDL, no scene.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/joystick_button_name.h"
#include "platform/input/key_code.h"

namespace lintas {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin bottom left, y up
    Vector2 deltaPosition;  // since the frame before
    float deltaTime = 0.f;  // seconds since this touch last changed
    TouchPhase phase = TouchPhase::Began;
};

inline constexpr int kMouseButtonCount = 3;
// Gamepads as mapped controllers, in SDL's order: a b x y back guide start leftstick rightstick
// leftshoulder rightshoulder dpup dpdown dpleft dpright misc1 paddle1..4 touchpad; axes leftx
// lefty rightx righty lefttrigger righttrigger. Every connected pad feeds the same set.
inline constexpr int kPadButtonCount = 21;
inline constexpr int kPadAxisCount = 6;
inline constexpr int kMaxJoystickAxes = 8;

// A joystick as connected (numbered from 1, as its buttons are named), with its raw axes
// from -1 to 1: what a wheel's axes are bound by. `guid` tells the same device again.
struct JoystickDevice {
    int number = 0;
    std::string guid;
    std::string name;
    bool gamepad = false;  // also read through a controller mapping
    int axisCount = 0;
    std::array<float, kMaxJoystickAxes> axes{};      // this frame
    std::array<float, kMaxJoystickAxes> lastAxes{};  // the frame before
    std::array<float, kMaxJoystickAxes> pendingAxes{};  // arrived since this frame began
};
// The left mouse button is a touch too (finger 0 when no finger is down), so desktop play
// reaches code that reads touches.
inline constexpr int64_t kMouseTouchSource = -1;

class InputState {
public:
    // Events, in arrival order, between two frames.
    void KeyPressed(KeyCode key);
    void KeyReleased(KeyCode key);
    void JoystickButtonPressed(int joystick, int button);  // joystick from 1
    void JoystickButtonReleased(int joystick, int button);
    void MouseMoved(Vector2 position);
    void MouseButtonPressed(int button);  // 0 left, 1 right, 2 middle
    void MouseButtonReleased(int button);
    // Wheel notches (x to the right, y away from the user); they add up until the next frame.
    void MouseScrolled(Vector2 delta) { pendingScroll_ += delta; }
    // `source` is the device's own finger identity; fingerIds are handed out here.
    void TouchDown(int64_t source, Vector2 position);
    void TouchMoved(int64_t source, Vector2 position);
    void TouchUp(int64_t source, Vector2 position);
    void TouchCanceled(int64_t source);
    void SetAcceleration(Vector3 acceleration) { acceleration_ = acceleration; }
    void PadConnected() { ++padCount_; }
    void PadDisconnected();
    void PadButtonPressed(int button);
    void PadButtonReleased(int button);
    void SetPadAxis(int axis, float value);  // -1..1 sticks, 0..1 triggers
    void JoystickConnected(JoystickDevice device);
    void JoystickDisconnected(int number);
    void SetJoystickAxis(int number, int axis, float value);

    // Starts a frame at `time` seconds of unscaled clock.
    void BeginFrame(float time);

    [[nodiscard]] bool GetKey(KeyCode key) const { return keys_.held[Index(key)]; }
    [[nodiscard]] bool GetKeyDown(KeyCode key) const { return keys_.down[Index(key)]; }
    [[nodiscard]] bool GetKeyUp(KeyCode key) const { return keys_.up[Index(key)]; }
    [[nodiscard]] bool GetButton(const JoystickButtonName& name) const;
    [[nodiscard]] bool GetButtonDown(const JoystickButtonName& name) const;
    [[nodiscard]] bool GetButtonUp(const JoystickButtonName& name) const;
    [[nodiscard]] bool GetMouseButton(int button) const;
    [[nodiscard]] bool GetMouseButtonDown(int button) const;
    [[nodiscard]] bool GetMouseButtonUp(int button) const;
    [[nodiscard]] Vector2 mousePosition() const { return mouse_; }
    // Wheel notches scrolled since the frame before.
    [[nodiscard]] Vector2 mouseScrollDelta() const { return scroll_; }
    [[nodiscard]] std::span<const Touch> touches() const { return touches_; }
    [[nodiscard]] Vector3 acceleration() const { return acceleration_; }
    [[nodiscard]] bool padConnected() const { return padCount_ > 0; }
    [[nodiscard]] bool GetPadButton(int button) const;
    [[nodiscard]] bool GetPadButtonDown(int button) const;
    [[nodiscard]] bool GetPadButtonUp(int button) const;
    [[nodiscard]] float padAxis(int axis) const;
    [[nodiscard]] float lastPadAxis(int axis) const;  // at the frame before
    [[nodiscard]] std::span<const JoystickDevice> joysticks() const { return joysticks_; }
    [[nodiscard]] const JoystickDevice* FindJoystick(std::string_view guid) const;
    [[nodiscard]] bool HasJoystick(int number) const;

private:
    // Edges collected between frames become this frame's down/up; `held` follows events.
    template <size_t N>
    struct Switches {
        std::bitset<N> held, down, up, pendingDown, pendingUp;
        void Press(size_t i);
        void Release(size_t i);
        void BeginFrame();
    };
    struct TrackedTouch {
        int64_t source = 0;
        int fingerId = 0;
        Vector2 position;
        Vector2 reportedPosition;  // where the last frame saw it
        float lastChange = 0.f;
        bool began = true;    // not yet reported
        bool lifted = false;  // up or canceled, reported next frame
        bool canceled = false;
        bool finished = false;  // Ended/Canceled already reported: drop at the next frame
    };

    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
    static size_t ButtonIndex(int joystick, int button);
    [[nodiscard]] bool AnyJoystick(
        const JoystickButtonName& name,
        const std::bitset<kMaxJoysticks * kMaxJoystickButtons>& bits) const;
    TrackedTouch* FindTouch(int64_t source);
    int FreeFingerId() const;
    void ReportTouches(float time);

    Switches<kKeyCodeCount> keys_;
    Switches<kMaxJoysticks * kMaxJoystickButtons> buttons_;
    Switches<kMouseButtonCount> mouseButtons_;
    Switches<kPadButtonCount> padButtons_;
    std::array<float, kPadAxisCount> pendingPadAxes_{}, padAxes_{}, lastPadAxes_{};
    int padCount_ = 0;
    std::vector<JoystickDevice> joysticks_;
    Vector2 mouse_;
    Vector2 scroll_, pendingScroll_;
    Vector3 acceleration_{0.f, -1.f, 0.f};  // upright, at rest
    std::vector<TrackedTouch> tracked_;
    std::vector<Touch> touches_;
};

}  // namespace lintas
