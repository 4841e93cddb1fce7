// RenderAssets: materials, textures, render targets and meshes by name, so scene files and
// vehicle descriptions can name them. A name is looked up among the assets added by code
// first, then read from the asset folder as a file of that relative path:
//   *.png, *.jpg        picture (Texture2D)
//   *.lmesh             mesh (format in mesh_data.h)
//   *.material.json     {"shader": "Standard", "program": "Standard", "renderQueue": 3000,
//                        "textures": {"_MainTex": "Textures/bus.png"},
//                        "colors": {"_Color": [1, 1, 1, 1]}, "vectors": {...},
//                        "floats": {"_Glossiness": 0.3}}
//                       "program" names the built-in shader whose GPU code a shader of a new
//                       name uses; "textures" name other assets.
//   *.target.json       {"width": 256, "height": 256} (RenderTexture)
// Files are read once and shared. Missing or broken files give null and a logged line.
// Depends on the asset headers and nlohmann-json.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace lintas {

class RenderAssets {
public:
    static void SetFolder(std::string folder);
    static const std::string& folder();

    static void AddMaterial(const std::string& name, std::shared_ptr<Material> material);
    static void AddTexture(const std::string& name, std::shared_ptr<Texture> texture);
    static void AddMesh(const std::string& name, std::shared_ptr<Mesh> mesh);

    static std::shared_ptr<Material> FindMaterial(const std::string& name);
    // Pictures and render targets both.
    static std::shared_ptr<Texture> FindTexture(const std::string& name);
    static std::shared_ptr<RenderTexture> FindRenderTexture(const std::string& name);
    static std::shared_ptr<Mesh> FindMesh(const std::string& name);

    // A material from its description; null with a logged line naming `what` when the
    // shader is unknown or a property has the wrong shape.
    static std::shared_ptr<Material> MaterialFromJson(const nlohmann::json& description,
                                                      const std::string& what);
    // Forgets every asset (a new world, a test).
    static void Clear();
};

}  // namespace lintas
