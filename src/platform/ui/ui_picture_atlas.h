// UiPictureAtlas: the HUD's pictures packed beside the glyphs in the UI's font atlas, so text,
// plain rects and pictures all draw from one texture and ImGui merges them into a few draw
// calls instead of switching textures for every icon. Pictures are reserved as custom rects
// before the atlas is built and copied in afterwards, each inside a gutter of its own edge
// pixels, so bilinear filtering and the smaller mip levels never reach a neighbour. Sprites
// keep naming their own texture; the painter looks the name up here and draws from the atlas.
// Depends on Dear ImGui and core/log.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <imgui.h>

namespace lintas {

// A decoded picture for the atlas, under the asset name sprites carry (UiTexture::name).
struct UiPicture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, top row first
};

// Where a picture lies in the atlas, in ImGui's uv (0, 0 at the atlas's top-left).
struct UiAtlasRegion {
    ImVec2 uvMin;   // the picture's top-left corner
    ImVec2 uvMax;   // its bottom-right corner
    int width = 0;  // the picture's size in pixels
    int height = 0;

    // Maps a uv of the picture's own texture (0..1, top row at v = 0) into the atlas.
    ImVec2 Map(float u, float v) const {
        return {uvMin.x + u * (uvMax.x - uvMin.x), uvMin.y + v * (uvMax.y - uvMin.y)};
    }
};

class UiPictureAtlas {
public:
    // Edge pixels repeated around each picture: clean down to the 1/8 mip level.
    static constexpr int kGutter = 8;
    // Larger pictures keep a texture of their own rather than grow the atlas past what
    // phones can hold.
    static constexpr int kMaxSide = 512;

    // Before the atlas is built. Broken, oversized or repeated pictures are logged and left out.
    void Reserve(ImFontAtlas& atlas, std::vector<UiPicture> pictures);
    // After the atlas is built: copies the reserved pictures into its RGBA pixels.
    void Fill(ImFontAtlas& atlas);

    // Null when the picture is not in the atlas.
    const UiAtlasRegion* Find(std::string_view name) const;
    size_t size() const { return regions_.size(); }

    // Where each picture lies, for a cache of the built atlas (font_cache.h), and a place
    // read back from one.
    const auto& regions() const { return regions_; }
    void Place(std::string name, UiAtlasRegion region) { regions_[std::move(name)] = region; }

private:
    struct Pending {
        UiPicture picture;
        int rectId;
    };

    // Looked up by string_view on every drawn picture, without building a string.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::vector<Pending> pending_;
    std::unordered_map<std::string, UiAtlasRegion, NameHash, std::equal_to<>> regions_;
};

}  // namespace lintas
