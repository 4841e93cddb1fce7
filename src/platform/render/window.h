// Window: the SDL2 window with its OpenGL 3.3 core context (libepoxy resolves the calls).
// Resizable, full-screen toggle (desktop full screen, no mode change), vsync when the driver
// grants it. Under SDL_VIDEODRIVER=offscreen it renders through Mesa with no display at all.
// Depends on SDL2 and libepoxy.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace lintas {

struct WindowOptions {
    std::string title = "Lintas";
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    bool vsync = true;
};

class Window {
public:
    // nullptr, with a logged line, when SDL video or a 3.3 context is not to be had.
    static std::unique_ptr<Window> Create(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size in screen points (what the UI lays out in) and in pixels (what GL draws).
    int width() const { return width_; }
    int height() const { return height_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    // Pixels per point: 2 on a high-density screen, 1 elsewhere.
    float pixelScale() const { return width_ > 0 ? float(pixelWidth_) / float(width_) : 1.f; }

    bool fullScreen() const { return fullScreen_; }
    // Full screen at the desktop's own mode (no mode change), or back to a window.
    void SetFullScreen(bool on);
    // Full screen in the display's mode nearest to width x height; false (logged) when the
    // display has none or refuses it.
    bool SetFullScreenMode(int width, int height);
    void ToggleFullScreen() { SetFullScreen(!fullScreen_); }
    // True when the driver synchronises buffer swaps with the display.
    bool vsync() const { return vsync_; }
    bool SetVSync(bool on);
    // Refresh rate of the display the window is on, Hz; 0 when unknown (offscreen).
    int refreshRate() const;

    // Reads the current size (after the user resized or the mode changed).
    void RefreshSize();
    void Present();
    // Changes the window size in points (tests and the offscreen driver use it).
    void SetSize(int width, int height);

    SDL_Window* sdl() const { return window_; }

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0, pixelWidth_ = 0, pixelHeight_ = 0;
    bool fullScreen_ = false;
    bool vsync_ = false;
};

}  // namespace lintas
