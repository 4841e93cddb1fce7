// See window_id.h.
#include "window_id.h"

#include <SDL.h>

#include "app/runtime.h"
#include "platform/render/render_system.h"

namespace lintas::testing {

// Reaches the SDL window through the render system; the null check comes first because sdl() needs
// a window.
std::uint32_t WindowIdOf(Runtime& runtime) {
    Window* window = runtime.render().window();
    return window ? SDL_GetWindowID(window->sdl()) : 0;
}

}  // namespace lintas::testing
