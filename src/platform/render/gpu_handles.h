// GpuHandles: the GPU names that a device made for one asset (texture, mesh, render target).
// Depends on nothing. Assets own one; the device that draws them fills it on first use and the
// asset gives it back when it dies, so GPU memory follows asset lifetime without a registry.
#pragma once

#include <cstdint>

namespace lintas {

enum class GpuKind : uint8_t { kTexture, kMesh, kRenderTarget };

struct GpuHandles {
    GpuKind kind = GpuKind::kTexture;
    uint32_t names[3] = {0, 0, 0};  // texture | VAO, VBO, IBO | texture, framebuffer, depth
    uint64_t uploadedVersion = 0;   // asset version the GPU copy was made from
    int width = 0, height = 0;      // size of the GPU copy (render targets re-create on change)
    uint64_t device = 0;            // id of the device (and context) the names belong to

    [[nodiscard]] bool empty() const { return names[0] == 0 && names[1] == 0 && names[2] == 0; }
};

// Unique, increasing id for textures, meshes and materials; draw sorting keys use it.
uint64_t NextRenderAssetId();

// Hands the names to the device that made them for deletion, when it is still alive, and
// clears them. Names of a device already gone died with its context. Main thread only.
void ReleaseGpuHandles(GpuHandles& handles);
// Clears names made by another device (an asset outliving a context) so they are made anew.
void ClaimGpuHandles(GpuHandles& handles, uint64_t device);

}  // namespace lintas
