// Input: what game code reads this frame — keys, named joystick buttons, mouse, touches and
// the accelerometer. A facade over the InputState that the input system makes current at the
// start of each frame; before that it reads as a state where nothing is pressed.
#pragma once

#include <span>
#include <string_view>

#include "platform/input/input_state.h"

namespace lintas {

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // "joystick 1 button 10", "joystick button 3"; an unknown name reads false (logged once).
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static Vector2 mouseScrollDelta();
    static std::span<const Touch> touches();
    static int touchCount();
    static Touch GetTouch(int index);  // a default Touch when out of range
    static Vector3 acceleration();

    // All of this frame's state, for readers of bindings.
    static const InputState& state();

    // The state read from now on; null goes back to the idle state.
    static void SetState(const InputState* state);
};

}  // namespace lintas
