// Screen: the size of what the game draws into, in pixels, and the pixels per point of the
// display, for cameras (aspect, viewports) and the UI canvas (layout scale). The render system
// sets it from the window every frame; headless runs keep the size tests or the app give.
// Depends on nothing.
#pragma once

namespace lintas {

class Screen {
public:
    static int width();
    static int height();
    // Pixels per screen point: 2 on a high-density display, 1 elsewhere and headless.
    static float pixelScale();
    static void Set(int width, int height, float pixelScale = 1.f);
};

}  // namespace lintas
