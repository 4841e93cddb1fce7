// Ground blocks and their far copies.
#include "content/ground_blocks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace lintas::content {
namespace {

constexpr int kFarStride = 4;      // far squares are 4 x 4 cells
constexpr int kTilesPerBlock = 2;  // blocks are 2 x 2 tiles

// The triangles of one cell: a plain cell's two on the grid, or whatever special geometry
// put there.
struct GridTriangle {
    int submesh;
    std::array<uint32_t, 3> v;
};
struct GridCell {
    bool plain = true;  // only grid vertices
    std::vector<GridTriangle> triangles;
};

// Every triangle goes to the cell under its centre; those outside the grid go to the
// nearest edge cell, which then keeps its triangles as they are.
std::vector<GridCell> CellsOf(const Mesh& mesh, const GroundGrid& grid) {
    const auto gridVertices = static_cast<uint32_t>((grid.columns + 1) * (grid.rows + 1));
    std::vector<GridCell> out(static_cast<size_t>(grid.columns * grid.rows));
    for (size_t s = 0; s < mesh.submeshes.size(); ++s) {
        const std::vector<uint32_t>& idx = mesh.submeshes[s].indices;
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            double x = 0, z = 0;
            bool plain = true;
            for (size_t k = 0; k < 3; ++k) {
                x += mesh.vertices[idx[t + k]].position[0] / 3.0;
                z += mesh.vertices[idx[t + k]].position[2] / 3.0;
                plain = plain && idx[t + k] < gridVertices;
            }
            const double fi = std::floor((x - grid.origin[0]) / grid.cellSize);
            const double fj = std::floor((z - grid.origin[1]) / grid.cellSize);
            const bool inside = fi >= 0 && fj >= 0 && fi < grid.columns && fj < grid.rows;
            const int i = std::clamp(static_cast<int>(std::clamp(fi, -1.0, double(grid.columns))), 0, grid.columns - 1);
            const int j = std::clamp(static_cast<int>(std::clamp(fj, -1.0, double(grid.rows))), 0, grid.rows - 1);
            GridCell& cell = out[static_cast<size_t>(j * grid.columns + i)];
            cell.plain = cell.plain && plain && inside;
            cell.triangles.push_back({static_cast<int>(s), {idx[t], idx[t + 1], idx[t + 2]}});
        }
    }
    return out;
}

// Whether the square of cells at square coordinates (si, sj) can be drawn as one fan.
bool SquareIsPlain(const Mesh& mesh, const GroundGrid& grid, const std::vector<GridCell>& cells, int si, int sj,
                   double maxError) {
    const int n = grid.columns + 1;
    const int i0 = si * kFarStride, j0 = sj * kFarStride;
    const GridCell& first = cells[static_cast<size_t>(j0 * grid.columns + i0)];
    if (first.triangles.empty()) return false;
    const int material = first.triangles.front().submesh;
    for (int j = j0; j < j0 + kFarStride; ++j) {
        for (int i = i0; i < i0 + kFarStride; ++i) {
            const GridCell& c = cells[static_cast<size_t>(j * grid.columns + i)];
            if (!c.plain || c.triangles.size() != 2) return false;
            for (const GridTriangle& t : c.triangles)
                if (t.submesh != material) return false;
        }
    }
    auto height = [&](int i, int j) { return mesh.vertices[static_cast<size_t>(j * n + i)].position[1]; };
    const double h00 = height(i0, j0), h10 = height(i0 + kFarStride, j0);
    const double h01 = height(i0, j0 + kFarStride), h11 = height(i0 + kFarStride, j0 + kFarStride);
    for (int j = 0; j <= kFarStride; ++j) {
        for (int i = 0; i <= kFarStride; ++i) {
            const double u = double(i) / kFarStride, v = double(j) / kFarStride;
            const double plane = (h00 * (1 - u) + h10 * u) * (1 - v) + (h01 * (1 - u) + h11 * u) * v;
            if (std::abs(height(i0 + i, j0 + j) - plane) > maxError) return false;
        }
    }
    return true;
}

// The square's boundary, going round the way the grid's triangles wind (+z, +x, -z, -x from
// its low corner), with every grid vertex on a `dense` side and only the corners elsewhere.
// Sides: 0 low x, 1 high z, 2 high x, 3 low z.
std::vector<uint32_t> SquareRing(int n, int i0, int j0, const std::array<bool, 4>& dense) {
    auto at = [n](int i, int j) { return static_cast<uint32_t>(j * n + i); };
    const int s = kFarStride;
    std::vector<uint32_t> ring;
    for (int k = 0; k < s; ++k)
        if (dense[0] || k == 0) ring.push_back(at(i0, j0 + k));
    for (int k = 0; k < s; ++k)
        if (dense[1] || k == 0) ring.push_back(at(i0 + k, j0 + s));
    for (int k = 0; k < s; ++k)
        if (dense[2] || k == 0) ring.push_back(at(i0 + s, j0 + s - k));
    for (int k = 0; k < s; ++k)
        if (dense[3] || k == 0) ring.push_back(at(i0 + s - k, j0));
    return ring;
}

// Drops the vertices no triangle uses (the far copy leaves most of the grid out).
void Compact(Mesh& mesh) {
    std::vector<uint32_t> remap(mesh.vertices.size(), UINT32_MAX);
    std::vector<Vertex> kept;
    for (Submesh& s : mesh.submeshes) {
        for (uint32_t& i : s.indices) {
            if (remap[i] == UINT32_MAX) {
                remap[i] = static_cast<uint32_t>(kept.size());
                kept.push_back(mesh.vertices[i]);
            }
            i = remap[i];
        }
    }
    mesh.vertices = std::move(kept);
}

// Appends `part`, moved by `offset`, to `into`, merging submeshes of the same material.
void Append(Mesh& into, const Mesh& part, std::array<float, 2> offset) {
    const auto base = static_cast<uint32_t>(into.vertices.size());
    for (Vertex v : part.vertices) {
        v.position[0] += offset[0];
        v.position[2] += offset[1];
        into.vertices.push_back(v);
    }
    for (const Submesh& s : part.submeshes) {
        std::vector<uint32_t>& indices = into.For(s.material).indices;
        for (uint32_t i : s.indices) indices.push_back(base + i);
    }
}

}  // namespace

Mesh FarGroundMesh(const Mesh& mesh, const GroundGrid& grid, double maxError) {
    const int n = grid.columns + 1;
    const int squaresX = grid.columns / kFarStride, squaresZ = grid.rows / kFarStride;
    const std::vector<GridCell> cells = CellsOf(mesh, grid);
    std::vector<bool> plain(static_cast<size_t>(squaresX * squaresZ));
    for (int sj = 0; sj < squaresZ; ++sj)
        for (int si = 0; si < squaresX; ++si)
            plain[static_cast<size_t>(sj * squaresX + si)] = SquareIsPlain(mesh, grid, cells, si, sj, maxError);
    auto isPlain = [&](int si, int sj) {
        return si >= 0 && sj >= 0 && si < squaresX && sj < squaresZ && plain[static_cast<size_t>(sj * squaresX + si)];
    };
    Mesh far;
    far.vertices = mesh.vertices;
    for (const Submesh& s : mesh.submeshes) far.submeshes.push_back({s.material, {}});
    // Cells outside a fan (rows and columns past the last whole square too) stay as they are.
    for (int j = 0; j < grid.rows; ++j) {
        for (int i = 0; i < grid.columns; ++i) {
            if (isPlain(i / kFarStride, j / kFarStride)) continue;
            for (const GridTriangle& t : cells[static_cast<size_t>(j * grid.columns + i)].triangles) {
                std::vector<uint32_t>& out = far.submeshes[static_cast<size_t>(t.submesh)].indices;
                out.insert(out.end(), t.v.begin(), t.v.end());
            }
        }
    }
    for (int sj = 0; sj < squaresZ; ++sj) {
        for (int si = 0; si < squaresX; ++si) {
            if (!isPlain(si, sj)) continue;
            const int i0 = si * kFarStride, j0 = sj * kFarStride;
            // A side stays dense on the grid's border and beside a square that keeps its cells.
            const std::array<bool, 4> dense{!isPlain(si - 1, sj), !isPlain(si, sj + 1), !isPlain(si + 1, sj),
                                            !isPlain(si, sj - 1)};
            const int material = cells[static_cast<size_t>(j0 * grid.columns + i0)].triangles.front().submesh;
            std::vector<uint32_t>& out = far.submeshes[static_cast<size_t>(material)].indices;
            const std::vector<uint32_t> ring = SquareRing(n, i0, j0, dense);
            if (ring.size() == 4) {
                // Split like the cells: low corner to high corner.
                out.insert(out.end(), {ring[0], ring[1], ring[2], ring[0], ring[2], ring[3]});
                continue;
            }
            const auto centre = static_cast<uint32_t>((j0 + kFarStride / 2) * n + i0 + kFarStride / 2);
            for (size_t k = 0; k < ring.size(); ++k)
                out.insert(out.end(), {centre, ring[k], ring[(k + 1) % ring.size()]});
        }
    }
    Compact(far);
    return far;
}

void AddGroundBlocks(const std::vector<GroundTile>& tiles, int cells, double tileSize, const std::string& folder,
                     SceneNode& root, std::vector<NamedMesh>& meshes) {
    // Blocks in the order of their first tile, so the scene repeats byte for byte.
    std::map<std::pair<int, int>, std::vector<const GroundTile*>> blocks;
    std::vector<std::pair<int, int>> order;
    for (const GroundTile& t : tiles) {
        const std::pair<int, int> key{t.row / kTilesPerBlock, t.column / kTilesPerBlock};
        auto& list = blocks[key];
        if (list.empty()) order.push_back(key);
        list.push_back(&t);
    }
    const double cellSize = tileSize / cells;
    int k = 0;
    for (const auto& key : order) {
        const std::vector<const GroundTile*>& list = blocks[key];
        std::array<double, 2> origin = list.front()->origin;
        for (const GroundTile* t : list) origin = {std::min(origin[0], t->origin[0]), std::min(origin[1], t->origin[1])};
        Mesh near, far;
        for (const GroundTile* t : list) {
            const std::array<float, 2> offset{static_cast<float>(t->origin[0] - origin[0]),
                                              static_cast<float>(t->origin[1] - origin[1])};
            const GroundGrid grid{cells, cells, cellSize, {0, 0}};
            Append(near, FarGroundMesh(t->mesh, grid, kNearGroundError), offset);
            Append(far, FarGroundMesh(t->mesh, grid, kFarGroundError), offset);
        }
        const std::string name = "blok_" + std::to_string(k);
        SceneNode& node = root.AddChild("Blok" + std::to_string(k++));
        node.position = {origin[0], 0, origin[1]};
        AttachMesh(node, folder + name + ".lmesh", near);
        nlohmann::json& filter = node.components.front().fields;
        filter["farMesh"] = MeshAsset(folder + name + "_jauh.lmesh");
        filter["farDistance"] = kFarGroundDistance;
        // The ground takes shadows but casts none: its slopes within shadow reach are gentle,
        // and its triangles would double the shadow pass.
        node.components.back().fields["castShadows"] = false;
        meshes.push_back({folder + name + ".lmesh", std::move(near)});
        meshes.push_back({folder + name + "_jauh.lmesh", std::move(far)});
    }
}

}  // namespace lintas::content
