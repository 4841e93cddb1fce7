// Render assets by name through the shared asset catalog (platform/scene/assets.h), so scene
// files and vehicle descriptions can name materials, textures, render targets, meshes and
// shaders. A name is a path relative to the first content folder that holds it:
//   *.png, *.jpg        picture (Texture2D)
//   *.lmesh             mesh (format in mesh_data.h)
//   *.material.json     {"shader": "Standard", "program": "Standard", "renderQueue": 3000,
//                        "textures": {"_MainTex": "textures/bus.png"},
//                        "colors": {"_Color": [1, 1, 1, 1]}, "vectors": {...},
//                        "floats": {"_Glossiness": 0.3}}
//                       "program" names the built-in shader whose GPU code a shader of a new
//                       name uses; "textures" name other assets.
//   *.target.json       {"width": 256, "height": 256} (RenderTexture; asked for as a Texture
//                        it is the same object, so a screen shows what its camera draws)
// Shaders are asked for by their names (shader.h). Loaders only read files and build CPU-side
// objects (ids are atomic, the shader table is locked), so they are registered for any thread
// and the scene loader's worker makes a chunk's assets before it is built. GPU copies are made
// on the main thread when first drawn; an asset made on the worker has none yet, so freeing a
// duplicate there (two threads made one name at once) frees nothing on the GPU. Missing or
// broken files give null and a logged line. Depends on the asset headers, scene/assets.h and
// nlohmann-json.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/render/material.h"

namespace lintas {

// Teaches the catalog to make Material, Texture, RenderTexture, Mesh and Shader assets.
void RegisterRenderAssetLoaders(std::vector<std::filesystem::path> folders);

// A material from its description; null with a logged line naming `what` when the shader is
// unknown or a property has the wrong shape. Textures are asked of the catalog.
std::shared_ptr<Material> MaterialFromJson(const nlohmann::json& description,
                                           const std::string& what);

}  // namespace lintas
