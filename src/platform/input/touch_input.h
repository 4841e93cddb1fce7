// TouchInput: the touch-control layer's named axes ("Horizontal", "Vertical", "Jump").
// On-screen controls set their axis; the player's bound keys, pads and wheels feed the same
// names (through the input map). A read gives the stronger of the two, so whichever the
// player is using wins, and a console hold overrides them all.
#pragma once

#include <string_view>


namespace lintas {

enum class AxisFeed { Control, Bindings };

class TouchInput {
public:
    static float GetAxis(std::string_view name);
    // Persists until set again; controls write 0 when let go.
    static void SetAxis(AxisFeed feed, std::string_view name, float value);

    static void Hold(std::string_view name, float value);
    static void Release(std::string_view name);
    static void Reset();
};

}  // namespace lintas
