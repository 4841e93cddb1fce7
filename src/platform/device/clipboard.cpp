// See clipboard.h.
#include "platform/device/clipboard.h"

#include <SDL.h>

#include "platform/core/log.h"

namespace lintas {
namespace {

// Passes text to and from SDL's clipboard, falling back on a static copy of the last text set when
// video is not initialised or the clipboard has no text.
std::string& Last() {
    static std::string text;
    return text;
}

}  // namespace

void Clipboard::SetText(const std::string& text) {
    Last() = text;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (SDL_SetClipboardText(text.c_str()) != 0)
        Log::Warning(std::string("Clipboard not set: ") + SDL_GetError());
}

std::string Clipboard::text() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText()) return Last();
    char* text = SDL_GetClipboardText();
    // SDL allocated this text, so it is copied before being freed.
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

}  // namespace lintas
