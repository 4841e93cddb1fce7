#include "app/ui_asset_bridge.h"

#include <memory>
#include <optional>
#include <string>

#include "platform/render/overlay_textures.h"
#include "platform/render/texture.h"
#include "platform/scene/assets.h"
#include "platform/ui/ui_codecs.h"

namespace lintas {

namespace {

// Pictures are stored top row first; render targets flip their own rows in the overlay pass.
std::optional<UiTexture> FindTexture(std::string_view name) {
    const std::string key(name);
    const bool target = key.ends_with(".target.json");  // a camera's render target
    std::shared_ptr<Texture> texture =
        target ? std::shared_ptr<Texture>(Assets::Get<RenderTexture>(key)) : Assets::Get<Texture>(key);
    if (!texture) return std::nullopt;
    return UiTexture{OverlayTextureId(*texture), texture->width(), texture->height(), false, key};
}

}  // namespace

void InstallUiAssetResolvers() {
    UiAssets::SetTextureResolver(FindTexture);
    UiAssets::SetSpriteResolver([](std::string_view name) -> std::optional<UiSprite> {
        std::optional<UiTexture> texture = FindTexture(name);
        if (!texture) return std::nullopt;
        return UiSprite::Whole(*texture);
    });
}

}  // namespace lintas
