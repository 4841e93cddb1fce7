// SDL window and GL context set-up. The context asks for 3.3 core with depth 24 and
// stencil 8; if the platform only offers GLES 3.0 the same shaders still build.
#include "platform/render/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <fmt/format.h>

#include "platform/core/frame_profile.h"
#include "platform/core/log.h"

namespace lintas {
namespace {

void RequestContext(bool gles) {
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(fmt::format("No video: {}", SDL_GetError()));
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Desktop GL is tried first, then ES. Each try makes its own window, because the window's
    // pixel format is picked from the attributes in force when it is created.
    for (bool gles : {false, true}) {
        RequestContext(gles);
        window->window_ =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(options.width, 1), std::max(options.height, 1), flags);
        // A window that cannot be created ends the loop without an ES try; context_ is still null,
        // so the check below reports it.
        if (!window->window_) break;
        window->context_ = SDL_GL_CreateContext(window->window_);
        if (window->context_) break;
        SDL_DestroyWindow(window->window_);
        // Cleared so that the destructor cannot destroy the same window a second time.
        window->window_ = nullptr;
    }
    if (!window->context_) {
        Log::Error(fmt::format("No OpenGL 3.3 or ES 3.0 context: {}", SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    window->fullScreen_ = options.fullScreen;
    // Needs the new context to be current, which SDL_GL_CreateContext has seen to; the swap
    // interval and glGetString both act on the current context.
    window->SetVSync(options.vsync);
    // The system may grant another size than the one asked for, so the real one is read back.
    window->RefreshSize();
    Log::Info(fmt::format(
        "Renderer: {} on {} ({})", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
        reinterpret_cast<const char*>(glGetString(GL_RENDERER)), SDL_GetCurrentVideoDriver()));
    return window;
}

Window::~Window() {
    // The context goes before the window it was made for.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SetFullScreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(fmt::format("Full screen {} refused: {}", on ? "on" : "off", SDL_GetError()));
        // On refusal the stored flag and sizes stay as they were.
        return;
    }
    fullScreen_ = on;
    RefreshSize();
}

bool Window::SetFullScreenMode(int width, int height) {
    // Zero format and refresh rate leave both to SDL, which then prefers the desktop's.
    const SDL_DisplayMode wanted{0, width, height, 0, nullptr};
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    // Each step runs only if the one before it worked, and the mode is set before the switch so
    // that full screen opens in it. SDL looks for the smallest mode that is large enough: with
    // 1280 x 720 and 1920 x 1080 on offer, asking for 1600 x 900 gives 1920 x 1080, and asking for
    // more than the largest fails.
    if (display < 0 || !SDL_GetClosestDisplayMode(display, &wanted, &mode) ||
        SDL_SetWindowDisplayMode(window_, &mode) != 0 ||
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0) {
        Log::Warning(fmt::format("Full screen at {} x {} refused: {}", width, height, SDL_GetError()));
        return false;
    }
    fullScreen_ = true;
    RefreshSize();
    return true;
}

bool Window::SetVSync(bool on) {
    // Adaptive sync first (late frames tear instead of halving the rate), then plain.
    vsync_ = on && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    if (!vsync_) SDL_GL_SetSwapInterval(0);
    // Tells what the driver granted, which can be false although `on` was true.
    return vsync_;
}

int Window::refreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void Window::RefreshSize() {
    SDL_GetWindowSize(window_, &width_, &height_);
    // The drawable can have more pixels than the window has points, so both are read together to
    // keep pixelScale() right.
    SDL_GL_GetDrawableSize(window_, &pixelWidth_, &pixelHeight_);
}

void Window::SetSize(int width, int height) {
    // SDL rejects sizes below 1.
    SDL_SetWindowSize(window_, std::max(width, 1), std::max(height, 1));
    RefreshSize();
}

void Window::Present() {
    // Lives to the end of the function, so it spans the flush and the swap, including the wait for
    // the display when vsync is on.
    ProfileScope gl(FramePart::kGlCalls);
    // Hands the frame's work to the driver now: a swap with no display to show it on (the
    // offscreen driver) does not, and frames would pile up to be drawn in one go.
    glFlush();
    SDL_GL_SwapWindow(window_);
}

}  // namespace lintas
