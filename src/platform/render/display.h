// Display: the sizes the player's screen can show and the mode the game is shown in (window or
// full screen, its size, vsync), for the settings page and the start-up. The render system
// made last and still alive serves it: with a window it asks SDL; headless it answers as a
// 1920 x 1080 screen with the common sizes below it and resizes the headless screen, so the
// settings behave the same in console runs. Depends on SDL2 and the window.
#pragma once

#include <vector>

namespace lintas {

class RenderSystem;

struct ScreenSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

struct WindowMode {
    bool fullScreen = false;
    ScreenSize size;  // window size in points, or the full-screen mode
    bool vsync = true;
    friend bool operator==(const WindowMode&, const WindowMode&) = default;
};

class Display {
public:
    // The sizes the display can show, largest first, each once; empty with no render system.
    static std::vector<ScreenSize> Modes();
    static ScreenSize DesktopSize();
    static WindowMode Current();
    // Full screen at the desktop size keeps the desktop's mode; any other full-screen size
    // switches the display to the nearest mode it has.
    static void Apply(const WindowMode& mode);

    // Render systems register while they live; the one made last serves.
    static void Serve(RenderSystem& system);
    static void Release(RenderSystem& system);
};

}  // namespace lintas
