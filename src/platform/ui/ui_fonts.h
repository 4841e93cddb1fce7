// The UI's font atlas: DejaVu Sans (regular and bold) baked on the CPU with the glyphs the
// game's texts use (Latin with the Indonesian letters, digits, "Rp", punctuation, currency
// signs). Works headless: the atlas builds without GL; the renderer uploads its pixels and
// stores its texture id with SetTexID. The HUD's pictures are packed into the same atlas
// (ui_picture_atlas.h), so they draw without a texture switch. A start may read the whole
// atlas from the profile's cache instead (font_cache.h). Any thread, until it is shared.
// Depends on Dear ImGui, font_cache.h and core/log.h.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>

#include "platform/core/math.h"
#include "platform/ui/ui_picture_atlas.h"

namespace lintas {

enum class FontStyle { Normal, Bold };

class UiFonts {
public:
    static constexpr const char* kDefaultFolder = "/usr/share/fonts/truetype/dejavu";
    static constexpr float kBakeSize = 48.f;
    // Empty texels between glyphs. Text is drawn from this one bake at every size, so most
    // of it comes from the atlas's smaller mip levels, whose texels average 2, 4, 8 texels of
    // the bake: with the usual single texel, neighbouring glyphs bleed into each letter as
    // faint lines along its box. Eight keeps levels 1 and 2 clean.
    static constexpr int kGlyphPadding = 8;

    // A missing or broken font file is logged and the built-in ASCII font stands in.
    explicit UiFonts(const std::string& folder = kDefaultFolder,
                     std::vector<UiPicture> pictures = {});
    UiFonts(const UiFonts&) = delete;
    UiFonts& operator=(const UiFonts&) = delete;

    // What a bake from `folder` is made of: the font files as the file system knows them and
    // the way they are baked. 0 when a font file is missing (the built-in font is not cached).
    [[nodiscard]] static uint64_t BakeKey(const std::string& folder);
    // The fonts and pictures kept in `cacheFile` for `key`; null when there are none to use.
    [[nodiscard]] static std::unique_ptr<UiFonts> FromCache(const std::filesystem::path& cacheFile,
                                                          uint64_t key);
    // Keeps this atlas in `cacheFile` for `key`, unless it is the built-in font's.
    void Store(const std::filesystem::path& cacheFile, uint64_t key);

    ImFontAtlas& atlas() { return atlas_; }
    const ImFont* font(FontStyle style) const;
    const UiPictureAtlas& pictures() const { return pictures_; }
    bool usingFallback() const { return fallback_; }

    // Size of `text` drawn at `size` pixels; wrapped at `wrapWidth` when it is above 0.
    Vector2 Measure(std::string_view text, float size, FontStyle style, float wrapWidth) const;

    // Zero-terminated code point ranges baked into the atlas.
    static const ImWchar* GlyphRanges();

private:
    struct Empty {};
    explicit UiFonts(Empty) {}
    ImFont* Load(const std::string& path);

    ImFontAtlas atlas_;
    UiPictureAtlas pictures_;
    ImFont* regular_ = nullptr;
    ImFont* bold_ = nullptr;
    bool fallback_ = false;
};

}  // namespace lintas
