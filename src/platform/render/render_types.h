// Calls by name for the render module: JSON codecs for asset fields (a material, texture,
// render target, mesh or shader is written as its asset name, see render_assets.h) and the
// declaration of the render components. Depends on core/registry.h and render_assets.h.
#pragma once

#include <memory>
#include <string>

#include "platform/core/field_codec.h"
#include "platform/render/render_assets.h"

namespace lintas {

class TypeRegistry;

namespace detail {

template <class Asset, auto find>
struct AssetCodec {
    static nlohmann::json Encode(const std::shared_ptr<Asset>& asset) {
        if (!asset) return nullptr;
        return asset->name();
    }
    static std::string Decode(const nlohmann::json& j, std::shared_ptr<Asset>& out) {
        if (j.is_null()) {
            out.reset();
            return {};
        }
        if (!j.is_string()) return "expected an asset name or null";
        std::shared_ptr<Asset> found = find(j.get<std::string>());
        if (!found) return "no asset named '" + j.get<std::string>() + "'";
        out = std::move(found);
        return {};
    }
};

}  // namespace detail

template <>
struct FieldCodec<std::shared_ptr<Material>>
    : detail::AssetCodec<Material, &RenderAssets::FindMaterial> {};
template <>
struct FieldCodec<std::shared_ptr<Texture>>
    : detail::AssetCodec<Texture, &RenderAssets::FindTexture> {};
template <>
struct FieldCodec<std::shared_ptr<RenderTexture>>
    : detail::AssetCodec<RenderTexture, &RenderAssets::FindRenderTexture> {};
template <>
struct FieldCodec<std::shared_ptr<Mesh>> : detail::AssetCodec<Mesh, &RenderAssets::FindMesh> {};
template <>
struct FieldCodec<std::shared_ptr<Shader>> : detail::AssetCodec<Shader, &Shader::Find> {};

// Camera, MeshFilter, MeshRenderer, Light, Skybox, SceneRenderSettings and TextMesh.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace lintas
