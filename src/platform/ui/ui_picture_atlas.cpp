// Pictures in the UI's font atlas (see ui_picture_atlas.h).
#include "platform/ui/ui_picture_atlas.h"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

#include "platform/core/log.h"

namespace lintas {

namespace {

// Packs pictures into a font atlas in two steps around its build: the first books a padded
// rectangle for each accepted picture, the second copies the pixels in and records where they lie
// as uv. Pending entries carry the pixels and the rectangle id from one step to the other and are
// dropped at the end. A lookup by name finds a picture only once it has been filled in, or set
// directly with Place.
bool Decoded(const UiPicture& p) {
    return p.width > 0 && p.height > 0 && p.rgba.size() == size_t(p.width) * size_t(p.height) * 4;
}

// Copies `p` into the atlas pixels with its top-left at (x, y), then repeats its edge
// pixels over the gutter around it, as clamp-to-edge sampling of its own texture would.
void Blit(const UiPicture& p, uint8_t* atlas, int atlasWidth, int x, int y, int gutter) {
    // With a height of 32 and a gutter of 8, rows run from -8 to 39: the first eight repeat row 0
    // and the last eight repeat row 31. The caller's (x, y) must lie at least a gutter inside the
    // atlas, or these writes leave it.
    for (int row = -gutter; row < p.height + gutter; ++row) {
        const int sy = std::clamp(row, 0, p.height - 1);
        const uint8_t* src = &p.rgba[size_t(sy) * size_t(p.width) * 4];
        uint8_t* dst = atlas + (size_t(y + row) * size_t(atlasWidth) + size_t(x)) * 4;
        for (int col = -gutter; col < 0; ++col) std::memcpy(dst + col * 4, src, 4);
        std::memcpy(dst, src, size_t(p.width) * 4);
        const uint8_t* last = src + size_t(p.width - 1) * 4;
        for (int col = p.width; col < p.width + gutter; ++col) std::memcpy(dst + col * 4, last, 4);
    }
}

}  // namespace

void UiPictureAtlas::Reserve(ImFontAtlas& atlas, std::vector<UiPicture> pictures) {
    for (UiPicture& picture : pictures) {
        if (!Decoded(picture)) {
            Log::Warning(fmt::format("{}: no pixels for the UI atlas; it keeps its own texture",
                                     picture.name));
            continue;
        }
        if (picture.width > kMaxSide || picture.height > kMaxSide) {
            Log::Warning(
                fmt::format("{}: {}x{} is too large for the UI atlas (at most {}); it "
                            "keeps its own texture",
                            picture.name, picture.width, picture.height, kMaxSide));
            continue;
        }
        const bool repeated = std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) {
            return p.picture.name == picture.name;
        });
        if (repeated) continue;
        // The rectangle covers the gutter on both sides, so a 64x32 picture books 80x48.
        const int id =
            atlas.AddCustomRectRegular(picture.width + 2 * kGutter, picture.height + 2 * kGutter);
        pending_.push_back({std::move(picture), id});
    }
}

void UiPictureAtlas::Fill(ImFontAtlas& atlas) {
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // The pointer is to the atlas's own buffer, so pixels written here are what a later upload
    // reads.
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    for (const Pending& p : pending_) {
        const ImFontAtlasCustomRect* rect = atlas.GetCustomRectByIndex(p.rectId);
        if (!pixels || !rect || !rect->IsPacked()) {
            Log::Warning(fmt::format("{}: no room in the UI atlas; it keeps its own texture",
                                     p.picture.name));
            continue;
        }
        const int x = rect->X + kGutter, y = rect->Y + kGutter;
        Blit(p.picture, pixels, width, x, y, kGutter);
        const ImVec2 texel(1.f / float(width), 1.f / float(height));
        // The uv leave the gutter out: a 64-pixel-wide picture at x = 128 in a 1024-wide atlas
        // spans u 0.125 to 0.1875.
        regions_[p.picture.name] = {
            ImVec2(float(x) * texel.x, float(y) * texel.y),
            ImVec2(float(x + p.picture.width) * texel.x, float(y + p.picture.height) * texel.y),
            p.picture.width, p.picture.height};
    }
    pending_.clear();
}

const UiAtlasRegion* UiPictureAtlas::Find(std::string_view name) const {
    if (regions_.empty()) return nullptr;
    const auto it = regions_.find(name);
    return it == regions_.end() ? nullptr : &it->second;
}

}  // namespace lintas
