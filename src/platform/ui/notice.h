// Notice: one short message to the player across the top of the screen for a few seconds (a
// save that failed, a trip that could not start). It outlives scene loads, so a scene may
// say why it is ending. Main thread only; the UI system draws it over every canvas.
// Depends on nothing but the standard library.
#pragma once

#include <string>

namespace lintas {

class Notice {
public:
    Notice() = delete;
    static constexpr float kDefaultSeconds = 5.f;

    // Replaces whatever notice shows; it stays for `seconds` of unscaled time from `now`.
    static void Show(std::string text, float seconds = kDefaultSeconds);
    // The text to draw at unscaled time `now`; empty once it has run out.
    [[nodiscard]] static const std::string& Current(double now);
    static void Clear();
};

}  // namespace lintas
