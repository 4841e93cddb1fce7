// UI field codecs (see ui_codecs.h).
#include "platform/ui/ui_codecs.h"

namespace lintas {

namespace {

// Converts sprites, textures, colour blocks and rect offsets to and from JSON. Assets are written
// by name and looked up again through two process-wide resolvers, which must be installed before a
// named asset is decoded. Each Decode returns an empty string on success or a message on failure,
// and on failure leaves its output untouched.
UiAssets::SpriteResolver& Sprites() {
    static UiAssets::SpriteResolver resolver;
    return resolver;
}

UiAssets::TextureResolver& Textures() {
    static UiAssets::TextureResolver resolver;
    return resolver;
}

// Decodes a name through `find`; null clears.
template <class T, class Find>
std::string DecodeNamed(const nlohmann::json& j, T& out, Find find, const char* kind) {
    if (j.is_null()) {
        out = T{};
        return {};
    }
    // Null was handled above as a way to clear the field, so anything else that is not a string is
    // an error.
    if (!j.is_string()) return fmt::format("expected a {} name or null", kind);
    const std::string name = j.get<std::string>();
    std::optional<T> found = find(name);
    // The same message covers an unknown name and a resolver that was never installed, since both
    // arrive here as nullopt.
    if (!found) return fmt::format("no {} named '{}'", kind, name);
    out = *found;
    return {};
}

}  // namespace

void UiAssets::SetSpriteResolver(SpriteResolver resolver) {
    Sprites() = std::move(resolver);
}
void UiAssets::SetTextureResolver(TextureResolver resolver) {
    Textures() = std::move(resolver);
}

std::optional<UiSprite> UiAssets::FindSprite(std::string_view name) {
    // An empty std::function throws when called, so a missing resolver is turned into "not found".
    return Sprites() ? Sprites()(name) : std::nullopt;
}

std::optional<UiTexture> UiAssets::FindTexture(std::string_view name) {
    return Textures() ? Textures()(name) : std::nullopt;
}

nlohmann::json FieldCodec<UiSprite>::Encode(const UiSprite& s) {
    // An asset that is not valid is written as null, which Decode reads back as a
    // default-constructed one.
    return s.valid() ? nlohmann::json(s.name) : nlohmann::json(nullptr);
}

std::string FieldCodec<UiSprite>::Decode(const nlohmann::json& j, UiSprite& out) {
    return DecodeNamed(j, out, UiAssets::FindSprite, "sprite");
}

nlohmann::json FieldCodec<UiTexture>::Encode(const UiTexture& t) {
    return t.valid() ? nlohmann::json(t.name) : nlohmann::json(nullptr);
}

std::string FieldCodec<UiTexture>::Decode(const nlohmann::json& j, UiTexture& out) {
    return DecodeNamed(j, out, UiAssets::FindTexture, "texture");
}

nlohmann::json FieldCodec<ColorBlock>::Encode(const ColorBlock& c) {
    auto color = [](Color v) { return FieldCodec<Color>::Encode(v); };
    // The list of string-keyed pairs becomes a JSON object. fadeDuration is not part of the
    // format, so decoding keeps whatever the target already had.
    return {{"normal", color(c.normalColor)},
            {"highlighted", color(c.highlightedColor)},
            {"pressed", color(c.pressedColor)},
            {"disabled", color(c.disabledColor)},
            {"multiplier", c.colorMultiplier}};
}

std::string FieldCodec<ColorBlock>::Decode(const nlohmann::json& j, ColorBlock& out) {
    if (!j.is_object()) return "expected an object of state colours";
    // Works on a copy that starts from the present values: keys left out keep theirs, and an error
    // in a later key does not leave the earlier ones half applied.
    ColorBlock next = out;
    const std::pair<const char*, Color*> colors[] = {{"normal", &next.normalColor},
                                                     {"highlighted", &next.highlightedColor},
                                                     {"pressed", &next.pressedColor},
                                                     {"disabled", &next.disabledColor}};
    for (const auto& [key, target] : colors) {
        if (!j.contains(key)) continue;
        // The key is put in front of the colour's own error, as in "pressed: ...", so the reader
        // can tell which entry failed.
        if (std::string e = FieldCodec<Color>::Decode(j[key], *target); !e.empty()) {
            return fmt::format("{}: {}", key, e);
        }
    }
    if (j.contains("multiplier")) {
        if (std::string e = FieldCodec<float>::Decode(j["multiplier"], next.colorMultiplier);
            !e.empty()) {
            return "multiplier: " + e;
        }
    }
    // Reached only when each key that was present decoded without error.
    out = next;
    return {};
}

nlohmann::json FieldCodec<RectOffset>::Encode(const RectOffset& r) {
    // Four plain numbers make a JSON array, so the order alone gives them meaning and must match
    // Decode.
    return {r.left, r.right, r.top, r.bottom};
}

std::string FieldCodec<RectOffset>::Decode(const nlohmann::json& j, RectOffset& out) {
    // The size and number checks come first so that the indexing and get<float>() below cannot
    // fail; [1, 2, 3] and [1, 2, 3, "4"] are both refused.
    if (!j.is_array() || j.size() != 4 ||
        !std::all_of(j.begin(), j.end(), [](auto& v) { return v.is_number(); })) {
        return "expected [left, right, top, bottom]";
    }
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    return {};
}

}  // namespace lintas
