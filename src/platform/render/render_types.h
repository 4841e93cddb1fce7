// Calls by name for the render module: the declaration of the render components. Their asset
// fields (materials, textures, render targets, meshes) are written as asset names through the
// catalog's codec (platform/scene/asset_field.h; loaders in render_assets.h).
// Depends on core/registry.h.
#pragma once

namespace lintas {

class TypeRegistry;

// Camera, MeshFilter, MeshRenderer, Light, Skybox, SceneRenderSettings and TextMesh.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace lintas
