// MeshData: the plain geometry record that tools write and the game loads, and its file format.
// Depends on core/math.h only, so the world generator in tools/ can link it without a GPU.
//
// Conventions: positions in the left-handed world frame (y up, z forward); front faces wind
// clockwise as seen from the side they face; uv (0, 0) is the bottom-left of a texture.
//
// File format ".lmesh" (little-endian, no padding):
//   char[4]  magic "LMSH"
//   u32      version (1)
//   u32      vertexCount
//   u32      attributes   bit 0 normals, bit 1 uvs, bit 2 colours
//   u32      submeshCount (at least 1)
//   u32[submeshCount]     index count of each submesh, in order; their indices follow one
//                         another in the index block
//   f32[vertexCount * 3]  positions
//   f32[vertexCount * 3]  normals        (when bit 0)
//   f32[vertexCount * 2]  uvs            (when bit 1)
//   u8 [vertexCount * 4]  colours RGBA   (when bit 2)
//   u32[sum of counts]    triangle indices, three per triangle
// A loader refuses a file whose sizes do not add up, whose index points past the vertices,
// or whose counts are over the caps below.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace lintas {

struct VertexColor {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    friend constexpr bool operator==(VertexColor, VertexColor) = default;
};

struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
    friend constexpr bool operator==(SubMesh, SubMesh) = default;
};

struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;      // empty or one per position
    std::vector<Vector2> uvs;          // empty or one per position
    std::vector<VertexColor> colours;  // empty or one per position
    std::vector<uint32_t> indices;
    std::vector<SubMesh> submeshes;  // empty means one submesh over all indices

    // Appends a triangle list as a new submesh; indices are relative to the vertices
    // already present when `base` is the vertex count before the caller added its own.
    void AddSubMesh(std::span<const uint32_t> triangleIndices, uint32_t base = 0);
    [[nodiscard]] std::vector<SubMesh> submeshesOrWhole() const;
    [[nodiscard]] Bounds ComputeBounds() const;
    // Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    // Empty when usable; otherwise what is wrong, for the log line.
    [[nodiscard]] std::string Validate() const;
};

inline constexpr uint32_t kMaxMeshVertices = 1u << 24;
inline constexpr uint32_t kMaxMeshIndices = 1u << 26;
inline constexpr uint32_t kMaxSubMeshes = 256;

[[nodiscard]] std::vector<uint8_t> EncodeMesh(const MeshData& mesh);
// nullopt with a logged line naming `what` when the bytes are not a valid mesh.
[[nodiscard]] std::optional<MeshData> DecodeMesh(std::span<const uint8_t> bytes,
                                                 const std::string& what = "mesh");
bool SaveMeshFile(const MeshData& mesh, const std::string& path);
[[nodiscard]] std::optional<MeshData> LoadMeshFile(const std::string& path);

// Small shapes for tests, placeholders and the sky: unit cube centred on the origin,
// a quad in the xz plane facing up, and a uv sphere facing outward.
[[nodiscard]] MeshData MakeCube(float size = 1.f);
[[nodiscard]] MeshData MakePlane(float width, float depth);
[[nodiscard]] MeshData MakeSphere(float radius, int segments, int rings);

}  // namespace lintas
