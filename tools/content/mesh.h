// Triangle meshes built by the generators, one submesh per material, and their ".lmesh"
// file form as the renderer reads it (little-endian): "LMSH", u32 version 1, u32 vertexCount,
// u32 attributes (normals and uvs), u32 submeshCount, u32 index count per submesh, then
// positions, normals and uvs as floats, then the indices of all submeshes in order. Material
// names are not in the file: the scene's renderer lists them in submesh order.
// Triangles wind clockwise seen from the side they face, in the left-handed frame.
// Depends on the standard library.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lintas::content {

struct Vertex {
    std::array<float, 3> position{};
    std::array<float, 3> normal{};
    std::array<float, 2> uv{};
};

struct Submesh {
    std::string material;
    std::vector<uint32_t> indices;
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<Submesh> submeshes;

    // The submesh of a material, created on first use.
    Submesh& For(const std::string& material);
    [[nodiscard]] size_t triangleCount() const;
    [[nodiscard]] bool empty() const { return vertices.empty(); }

    // Appends the quad a-b-c-d, whose corners go round counter-clockwise seen from its front;
    // its normal is (c-a) x (b-a).
    void AddQuad(const std::string& material, std::array<float, 3> a, std::array<float, 3> b,
                 std::array<float, 3> c, std::array<float, 3> d, std::array<float, 2> uv0 = {0, 0},
                 std::array<float, 2> uv1 = {1, 1});
    // Quad with a uv per corner, same corner order and normal rule as AddQuad.
    void AddQuadUv(const std::string& material, const std::array<std::array<float, 3>, 4>& p,
                   const std::array<std::array<float, 2>, 4>& uv);
    // Box turned by `yawDegrees` about y, standing on `base` (centre of its floor); walls
    // map their texture every `uvSpan` metres (width, height).
    void AddYawedBox(const std::string& wallMaterial, const std::string& topMaterial,
                     std::array<float, 3> base, std::array<float, 3> size, float yawDegrees,
                     std::array<float, 2> uvSpan);
    // Axis-aligned box centred at `centre`; uvs span each face once, scaled by `uvScale`.
    void AddBox(const std::string& material, std::array<float, 3> centre, std::array<float, 3> size,
                float uvScale = 0.f);
    // Cylinder along x (a wheel), centred at `centre`.
    void AddCylinderX(const std::string& material, std::array<float, 3> centre, float radius,
                      float width, int segments);
    // Axis-aligned bounds.
    [[nodiscard]] std::array<float, 6> Bounds() const;
};

bool WriteMesh(const Mesh& mesh, const std::filesystem::path& file);
// Reads a mesh file back (material names empty); false with an empty mesh when the file is
// missing or malformed.
bool ReadMesh(const std::filesystem::path& file, Mesh& mesh);

}  // namespace lintas::content
