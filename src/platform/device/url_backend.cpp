// SDL's URL opening: the platform's own handler, never a shell.
#include "platform/device/url_backend.h"

#include <SDL.h>

namespace lintas {

bool SdlUrlBackend::Open(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace lintas
