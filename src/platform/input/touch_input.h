// TouchInput: the touch-control layer's named axes ("Horizontal", "Vertical", "Jump").
// On-screen controls set their axis; on desktop the keyboard (arrows or WASD, space for the
// hand brake) and a gamepad feed the same names. A read gives the strongest of the three, so
// whichever the player is using wins, and a console hold overrides them all.
#pragma once

#include <string_view>

#include "platform/input/input_state.h"

namespace lintas {

enum class AxisFeed { Control, Keyboard, Gamepad };

class TouchInput {
public:
    static float GetAxis(std::string_view name);
    // Persists until set again; controls write 0 when let go.
    static void SetAxis(AxisFeed feed, std::string_view name, float value);

    // The keyboard part, from this frame's keys.
    static void FeedKeyboard(const InputState& state);

    static void Hold(std::string_view name, float value);
    static void Release(std::string_view name);
    static void Reset();
};

}  // namespace lintas
