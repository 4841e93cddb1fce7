// Display modes and the window mode, from SDL for a window or the headless stand-in.
#include "platform/render/display.h"

#include <SDL.h>

#include <algorithm>

#include "platform/render/render_system.h"
#include "platform/render/screen.h"

namespace lintas {
namespace {

// Picks which render system answers for the display, then reads or changes the mode through it.
// Serve and Release keep the list below; the public calls look up its last entry, then work
// through SDL when that system has a window, or through a fixed mode list and the headless state
// when it has none. The list holds plain pointers and owns nothing, so a system must be released
// before it is destroyed.
std::vector<RenderSystem*> live;  // render systems in the order they were made

RenderSystem* Served() {
    return live.empty() ? nullptr : live.back();
}

// A common laptop screen and the sizes players usually pick below it.
const std::vector<ScreenSize> kHeadlessModes = {
    {1920, 1080}, {1600, 900}, {1366, 768}, {1280, 720}, {1024, 768}};

// What a headless run shows: the screen's size, and the choices the game last made.
struct HeadlessState {
    bool fullScreen = false;
    bool vsync = true;
};
HeadlessState headless;

// Null means either no system at all or a headless one. Callers that treat the two differently
// test Served() first.
Window* ServedWindow() {
    RenderSystem* system = Served();
    return system ? system->window() : nullptr;
}

std::vector<ScreenSize> WindowModes(const Window& window) {
    std::vector<ScreenSize> sizes;
    // SDL returns a negative index on failure, which becomes display 0 here. A failed mode count
    // is negative too, so the loop does not run and the list stays empty.
    const int display = std::max(SDL_GetWindowDisplayIndex(window.sdl()), 0);
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
        const ScreenSize size{mode.w, mode.h};
        // SDL reports one size several times, once per refresh rate or pixel format, so repeats
        // are dropped.
        if (std::find(sizes.begin(), sizes.end(), size) == sizes.end()) sizes.push_back(size);
    }
    // Larger area comes first and the wider size wins a tie: 1600 x 900 and 1440 x 1000 both cover
    // 1,440,000 pixels, so 1600 x 900 leads.
    std::sort(sizes.begin(), sizes.end(), [](ScreenSize a, ScreenSize b) {
        return a.width * a.height != b.width * b.height ? a.width * a.height > b.width * b.height
                                                        : a.width > b.width;
    });
    return sizes;
}

ScreenSize WindowDesktop(const Window& window) {
    SDL_DisplayMode mode{};
    const int display = std::max(SDL_GetWindowDisplayIndex(window.sdl()), 0);
    if (SDL_GetDesktopDisplayMode(display, &mode) != 0) return {window.width(), window.height()};
    return {mode.w, mode.h};
}

void ApplyToWindow(Window& window, const WindowMode& mode) {
    // A width of zero or less asks for the desktop size.
    if (mode.fullScreen && (mode.size == WindowDesktop(window) || mode.size.width <= 0)) {
        window.SetFullScreen(true);
    } else if (mode.fullScreen) {
        if (!window.SetFullScreenMode(mode.size.width, mode.size.height))
            window.SetFullScreen(true);
    } else {
        // Full screen is left first, so that the size and centring below act on an ordinary
        // window.
        if (window.fullScreen()) window.SetFullScreen(false);
        if (mode.size.width > 0 && mode.size.height > 0) {
            window.SetSize(mode.size.width, mode.size.height);
            SDL_SetWindowPosition(window.sdl(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    window.SetVSync(mode.vsync);
}

}  // namespace

std::vector<ScreenSize> Display::Modes() {
    if (!Served()) return {};
    if (Window* window = ServedWindow()) return WindowModes(*window);
    return kHeadlessModes;
}

ScreenSize Display::DesktopSize() {
    if (!Served()) return {};
    if (Window* window = ServedWindow()) return WindowDesktop(*window);
    return kHeadlessModes.front();
}

WindowMode Display::Current() {
    if (Window* window = ServedWindow())
        return {window->fullScreen(), {window->width(), window->height()}, window->vsync()};
    return {headless.fullScreen, {Screen::width(), Screen::height()}, headless.vsync};
}

void Display::Apply(const WindowMode& mode) {
    RenderSystem* served = Served();
    if (!served) return;
    if (Window* window = ServedWindow()) {
        ApplyToWindow(*window, mode);  // the render system reads the new size each frame
        return;
    }
    headless = {mode.fullScreen, mode.vsync};
    // Full screen without a width becomes 1920 x 1080; a window without a size keeps the current
    // screen size.
    const ScreenSize size =
        mode.fullScreen && mode.size.width <= 0 ? DesktopSize() : mode.size;
    if (size.width > 0 && size.height > 0) served->SetScreenSize(size.width, size.height);
}

void Display::Serve(RenderSystem& system) {
    // A new headless system starts from the defaults, not from choices made under an earlier one.
    if (!system.window()) headless = {};
    live.push_back(&system);
}

void Display::Release(RenderSystem& system) {
    // Removal is by value, so systems may go in any order; when the last one goes, the one before
    // it serves again.
    std::erase(live, &system);
}

}  // namespace lintas
