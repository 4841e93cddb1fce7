// The far copy of a ground tile: fewer triangles where the ground is plain, the same border
// (so it meets a near neighbour without a crack), no holes or T-joins inside, the same
// materials, faces up, and never far from the detailed ground. Blocks merge tiles two by two.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "content/ground_blocks.h"

namespace lintas::content {
namespace {

constexpr int kCells = 8;
constexpr double kCell = 8.0;

// Quadrants of an 8 x 8 tile: flat grass (low x, low z), flat ground in two materials (low x,
// high z), bumpy grass with a terrace cell (high x, low z), an even slope (high x, high z).
double FixtureHeight(int i, int j) {
    if (i > 4 && j < 4) return 3.0 * std::sin(i * 1.3) * std::cos(j * 0.9);
    return i >= 4 && j >= 4 ? 0.1 * (i - 4) * kCell : 0.0;
}

// `flat` tiles meet their neighbours edge to edge.
Mesh FixtureTile(bool flat = false) {
    Mesh mesh;
    const int n = kCells + 1;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            mesh.vertices.push_back({{float(i * kCell), flat ? 0.f : float(FixtureHeight(i, j)), float(j * kCell)}, {0, 1, 0}, {}});
    mesh.For("Grass");
    for (int j = 0; j < kCells; ++j) {
        for (int i = 0; i < kCells; ++i) {
            const auto a = uint32_t(j * n + i), b = a + uint32_t(n);
            if (i == 6 && j == 1) {  // special geometry with vertices of its own
                const auto first = uint32_t(mesh.vertices.size());
                for (uint32_t c : {a, b, b + 1, a + 1}) mesh.vertices.push_back(mesh.vertices[c]);
                mesh.For("Terasering").indices.insert(mesh.For("Terasering").indices.end(),
                                                      {first, first + 1, first + 2, first, first + 2, first + 3});
                continue;
            }
            const char* material = (i == 1 && j == 6) ? "Sand" : "Grass";
            auto& s = mesh.For(material).indices;
            s.insert(s.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    }
    return mesh;
}

using Point = std::array<long, 3>;  // millimetres, so copies of a vertex are one point
Point Key(const Vertex& v) {
    return {std::lround(v.position[0] * 1000), std::lround(v.position[1] * 1000), std::lround(v.position[2] * 1000)};
}

// Edges by their end points, counted over every triangle.
std::map<std::pair<Point, Point>, int> Edges(const Mesh& mesh) {
    std::map<std::pair<Point, Point>, int> edges;
    for (const Submesh& s : mesh.submeshes)
        for (size_t t = 0; t < s.indices.size(); t += 3)
            for (int k = 0; k < 3; ++k) {
                Point a = Key(mesh.vertices[s.indices[t + k]]), b = Key(mesh.vertices[s.indices[t + (k + 1) % 3]]);
                ++edges[std::minmax(a, b)];
            }
    return edges;
}

std::set<std::pair<Point, Point>> Border(const Mesh& mesh) {
    std::set<std::pair<Point, Point>> out;
    for (const auto& [edge, count] : Edges(mesh))
        if (count == 1) out.insert(edge);
    return out;
}

double UpFacing(const Mesh& mesh, const Submesh& s, size_t t) {
    const auto& a = mesh.vertices[s.indices[t]].position;
    const auto& b = mesh.vertices[s.indices[t + 1]].position;
    const auto& c = mesh.vertices[s.indices[t + 2]].position;
    // y of (b - a) x (c - a)
    return double(b[2] - a[2]) * (c[0] - a[0]) - double(b[0] - a[0]) * (c[2] - a[2]);
}

// Height of the mesh's surface above (x, z), from the triangle that covers it.
std::optional<double> SurfaceAt(const Mesh& mesh, double x, double z) {
    for (const Submesh& s : mesh.submeshes) {
        for (size_t t = 0; t < s.indices.size(); t += 3) {
            const auto& a = mesh.vertices[s.indices[t]].position;
            const auto& b = mesh.vertices[s.indices[t + 1]].position;
            const auto& c = mesh.vertices[s.indices[t + 2]].position;
            const double d = (b[2] - c[2]) * (a[0] - c[0]) + (c[0] - b[0]) * (a[2] - c[2]);
            if (std::abs(d) < 1e-9) continue;
            const double u = ((b[2] - c[2]) * (x - c[0]) + (c[0] - b[0]) * (z - c[2])) / d;
            const double v = ((c[2] - a[2]) * (x - c[0]) + (a[0] - c[0]) * (z - c[2])) / d;
            if (u < -1e-6 || v < -1e-6 || u + v > 1 + 1e-6) continue;
            return u * a[1] + v * b[1] + (1 - u - v) * c[1];
        }
    }
    return std::nullopt;
}

TEST(FarGround, KeepsTheBorderAndTheShapeWithFewerTriangles) {
    const Mesh tile = FixtureTile();
    const Mesh far = FarGroundMesh(tile, {kCells, kCells, kCell, {0, 0}}, kFarGroundError);

    // The flat grass and the even slope become fans; the rest keeps its cells.
    // Both squares have the tile's border or kept cells all round: fans of 16.
    EXPECT_EQ(far.triangleCount(), tile.triangleCount() - 2 * (32 - 16));
    EXPECT_LT(far.vertices.size(), tile.vertices.size());
    ASSERT_EQ(far.submeshes.size(), tile.submeshes.size());
    for (size_t s = 0; s < tile.submeshes.size(); ++s) {
        EXPECT_EQ(far.submeshes[s].material, tile.submeshes[s].material);
        EXPECT_FALSE(far.submeshes[s].indices.empty()) << tile.submeshes[s].material;
    }
    EXPECT_EQ(far.submeshes[2].indices.size(), 6u);  // the terrace cell as it was

    // Watertight inside (every inner edge between two triangles: no crack, no T-join), and
    // its open edges are exactly the tile's border, vertex for vertex.
    EXPECT_EQ(Border(far), Border(tile));
    for (const auto& [edge, count] : Edges(far)) EXPECT_LE(count, 2);

    for (const Submesh& s : far.submeshes)
        for (size_t t = 0; t < s.indices.size(); t += 3) EXPECT_GT(UpFacing(far, s, t), 0.0);
    for (const Submesh& s : tile.submeshes)
        for (size_t t = 0; t < s.indices.size(); t += 3) EXPECT_GT(UpFacing(tile, s, t), 0.0);

    for (int j = 0; j <= kCells; ++j)
        for (int i = 0; i <= kCells; ++i) {
            const std::optional<double> h = SurfaceAt(far, i * kCell, j * kCell);
            ASSERT_TRUE(h) << i << "," << j;
            EXPECT_NEAR(*h, FixtureHeight(i, j), kFarGroundError) << i << "," << j;
        }
}

TEST(FarGround, BlocksMergeTilesTwoByTwoWithTheirFarCopies) {
    std::vector<GroundTile> tiles;
    for (auto [column, row] : {std::pair{4, 6}, {5, 6}, {4, 7}, {5, 7}, {6, 6}})
        tiles.push_back({column, row, {column * kCells * kCell, row * kCells * kCell}, FixtureTile(true)});
    SceneNode root;
    std::vector<NamedMesh> meshes;
    AddGroundBlocks(tiles, kCells, kCells * kCell, "terrain/T/", root, meshes);

    ASSERT_EQ(root.children.size(), 2u);
    ASSERT_EQ(meshes.size(), 4u);
    const SceneNode& block = root.children[0];
    EXPECT_EQ(block.position, (std::array<double, 3>{4 * 64.0, 0, 6 * 64.0}));
    const nlohmann::json* filter = block.FindComponent("MeshFilter");
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ((*filter)["sharedMesh"], meshes[0].path);
    EXPECT_EQ((*filter)["farMesh"], meshes[1].path);
    EXPECT_EQ((*filter)["farDistance"], kFarGroundDistance);
    EXPECT_FALSE((*block.FindComponent("MeshRenderer"))["castShadows"].get<bool>());
    EXPECT_EQ((*block.FindComponent("MeshRenderer"))["sharedMaterials"].size(), 3u);

    // Near, only what is exactly level or even becomes fans; far, what is nearly so too.
    auto trianglesOf = [](double error) {
        return FarGroundMesh(FixtureTile(true), {kCells, kCells, kCell, {0, 0}}, error).triangleCount();
    };
    const Mesh& near = meshes[0].mesh;
    EXPECT_EQ(near.triangleCount(), 4 * trianglesOf(kNearGroundError));
    EXPECT_EQ(meshes[1].mesh.triangleCount(), 4 * trianglesOf(kFarGroundError));
    EXPECT_EQ(meshes[2].mesh.triangleCount(), trianglesOf(kNearGroundError));  // the lone tile
    EXPECT_LT(near.triangleCount(), 4 * FixtureTile(true).triangleCount());
    // Four tiles meet without a seam: only the block's outline is open.
    EXPECT_EQ(Border(near).size(), size_t(4 * 2 * kCells));
    EXPECT_EQ(Border(meshes[1].mesh).size(), size_t(4 * 2 * kCells));
}

}  // namespace
}  // namespace lintas::content
