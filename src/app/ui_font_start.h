// StartUiFonts: the UI's font atlas made on a worker while the window and its GL context are
// set up (the two take about the same time): read from the profile's cache, or baked with the
// HUD's pictures decoded into it and then cached; and for a window made into a texture ready
// to upload. Depends on the UI and render modules and hud_pictures.h.
#pragma once

#include <filesystem>
#include <future>
#include <memory>

#include "platform/render/texture.h"
#include "platform/ui/ui_fonts.h"

namespace lintas {

struct StartedFonts {
    std::unique_ptr<UiFonts> fonts;
    std::shared_ptr<Texture2D> atlas;  // null unless asked for
};

// `content` holds the HUD's pictures (hud_pictures.h); `cacheFile` is the profile's cache.
[[nodiscard]] std::future<StartedFonts> StartUiFonts(std::filesystem::path content,
                                                     std::filesystem::path cacheFile,
                                                     bool withTexture);

}  // namespace lintas
