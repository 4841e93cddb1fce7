// Field codecs for the UI's own value types, so scene files and the console can set them by
// name. Sprites and textures are written by asset name; a resolver that the asset owner
// (render module or scene loader) installs turns names back into handles. Depends on
// core/field_codec.h, ui_texture.h, selectable.h and grid_layout_group.h.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/field_codec.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_texture.h"

namespace lintas {

class UiAssets {
public:
    using SpriteResolver = std::function<std::optional<UiSprite>(std::string_view name)>;
    using TextureResolver = std::function<std::optional<UiTexture>(std::string_view name)>;

    static void SetSpriteResolver(SpriteResolver resolver);
    static void SetTextureResolver(TextureResolver resolver);
    static std::optional<UiSprite> FindSprite(std::string_view name);
    static std::optional<UiTexture> FindTexture(std::string_view name);
};

// A sprite or texture: its name, or null when unset.
template <>
struct FieldCodec<UiSprite> {
    static nlohmann::json Encode(const UiSprite& s);
    static std::string Decode(const nlohmann::json& j, UiSprite& out);
};

template <>
struct FieldCodec<UiTexture> {
    static nlohmann::json Encode(const UiTexture& t);
    static std::string Decode(const nlohmann::json& j, UiTexture& out);
};

// {"normal":[r,g,b,a], "highlighted":..., "pressed":..., "disabled":..., "multiplier":1};
// keys left out keep their value.
template <>
struct FieldCodec<ColorBlock> {
    static nlohmann::json Encode(const ColorBlock& c);
    static std::string Decode(const nlohmann::json& j, ColorBlock& out);
};

// [left, right, top, bottom]
template <>
struct FieldCodec<RectOffset> {
    static nlohmann::json Encode(const RectOffset& r);
    static std::string Decode(const nlohmann::json& j, RectOffset& out);
};

}  // namespace lintas
