// Handles the UI draws with: a texture the renderer owns (id, pixel size, row order) and a
// sprite cut from it. The UI never loads or frees pictures; the render module, the scene
// loader or game code fill these in. `id` is what ends up in ImDrawCmd::TextureId.
#pragma once

#include <string>

#include <imgui.h>

#include "platform/core/math.h"

namespace lintas {

struct UiTexture {
    ImTextureID id = nullptr;
    int width = 0;
    int height = 0;
    // True when the first row in memory is the picture's bottom, as in GL render targets.
    bool bottomUp = false;
    std::string name;

    bool valid() const { return width > 0 && height > 0; }
    friend bool operator==(const UiTexture&, const UiTexture&) = default;
};

// Texture coordinates at the bottom-left and top-right corners of what is drawn; any point
// between maps linearly.
struct UvBox {
    Vector2 bottomLeft{0.f, 1.f};
    Vector2 topRight{1.f, 0.f};

    Vector2 At(Vector2 normalized) const {
        return {Mathf::LerpUnclamped(bottomLeft.x, topRight.x, normalized.x),
                Mathf::LerpUnclamped(bottomLeft.y, topRight.y, normalized.y)};
    }
};

// Texture coordinates of a region given in normalised picture space (y up).
inline UvBox TextureUv(const UiTexture& t, const Rect& normalized) {
    auto v = [&](float y) { return t.bottomUp ? y : 1.f - y; };
    return {{normalized.xMin(), v(normalized.yMin())}, {normalized.xMax(), v(normalized.yMax())}};
}

struct UiSprite {
    UiTexture texture;
    Rect rect;  // in texture pixels, origin at the picture's bottom-left
    Vector2 pivot{0.5f, 0.5f};
    std::string name;

    // A sprite covering the whole texture.
    static UiSprite Whole(const UiTexture& texture, Vector2 pivot = {0.5f, 0.5f}) {
        return {texture, Rect(0.f, 0.f, float(texture.width), float(texture.height)), pivot,
                texture.name};
    }

    bool valid() const { return texture.valid() && rect.width > 0.f && rect.height > 0.f; }
    UvBox uv() const {
        if (!valid()) return {};
        const float w = float(texture.width), h = float(texture.height);
        return TextureUv(texture, Rect(rect.x / w, rect.y / h, rect.width / w, rect.height / h));
    }
    friend bool operator==(const UiSprite&, const UiSprite&) = default;
};

}  // namespace lintas
