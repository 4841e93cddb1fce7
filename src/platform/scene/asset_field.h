// asset_field.h - component fields that hold shared assets are written in scene files as the
// asset's name. Depends on: assets.h, core (field_codec.h). Include it where a class with
// std::shared_ptr<Asset> fields is registered; the asset's module registers its loader.
#pragma once

#include <memory>
#include <string>

#include "platform/core/field_codec.h"
#include "platform/scene/assets.h"

namespace lintas {

// null is no asset; a name is looked up in the catalog (loaded once, shared). An asset made
// at run time outside the catalog reads back as an empty name.
template <class T>
struct FieldCodec<std::shared_ptr<T>> {
    static nlohmann::json Encode(const std::shared_ptr<T>& asset) {
        if (!asset) return nullptr;
        return Assets::NameOf(asset.get());
    }
    static std::string Decode(const nlohmann::json& j, std::shared_ptr<T>& out) {
        if (j.is_null()) {
            out.reset();
            return {};
        }
        if (!j.is_string()) return "expected an asset name or null";
        std::shared_ptr<T> asset = Assets::TryGet<T>(j.get<std::string>());
        if (!asset) return "no asset \"" + j.get<std::string>() + "\"";
        out = std::move(asset);
        return {};
    }
};

}  // namespace lintas
