// InputState: one frame's view of keys, joystick buttons, mouse, touches and the accelerometer.
// Backends report events as they arrive; BeginFrame turns them into what this frame reads
// (went down, held, went up; touch phases and deltas). Plain class: no SDL, no scene.
#pragma once

#include <bitset>
#include <cstdint>
#include <span>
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
    Vector2 mouse_;
    Vector2 scroll_, pendingScroll_;
    Vector3 acceleration_{0.f, -1.f, 0.f};  // upright, at rest
    std::vector<TrackedTouch> tracked_;
    std::vector<Touch> touches_;
};

}  // namespace lintas
