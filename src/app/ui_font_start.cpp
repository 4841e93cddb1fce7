/*
 * Loads or bakes the fonts on one worker thread, with a key built from font folder and pictures
 * deciding whether the cached atlas still fits.
 */
#include "app/ui_font_start.h"

#include "app/hud_pictures.h"
#include "platform/render/overlay_textures.h"

namespace lintas {
namespace {

std::unique_ptr<UiFonts> MakeFonts(const std::filesystem::path& content,
                                   const std::filesystem::path& cacheFile) {
    const std::string folder = UiFonts::kDefaultFolder;
    uint64_t key = UiFonts::BakeKey(folder);
    // A zero key turns caching off: the pictures are not mixed in, the cache is not read, and the
    // fresh bake is not stored.
    if (key) key = HudPicturesKey(content, key);
    if (key)
        if (std::unique_ptr<UiFonts> cached = UiFonts::FromCache(cacheFile, key)) return cached;
    auto fonts = std::make_unique<UiFonts>(folder, LoadHudPictures(content));
    if (key) fonts->Store(cacheFile, key);
    return fonts;
}

}  // namespace

std::future<StartedFonts> StartUiFonts(std::filesystem::path content,
                                       std::filesystem::path cacheFile, bool withTexture) {
    // The paths are moved into the closure, so the worker holds no reference to the caller's
    // arguments; destroying the returned future waits for it.
    return std::async(std::launch::async, [content = std::move(content),
                                           cacheFile = std::move(cacheFile), withTexture] {
        StartedFonts started;
        started.fonts = MakeFonts(content, cacheFile);
        if (withTexture) started.atlas = UploadFontAtlas(started.fonts->atlas());
        return started;
    });
}

}  // namespace lintas
