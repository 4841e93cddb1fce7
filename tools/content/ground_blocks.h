// The drawn ground of a terrain scene: its heightfield tiles merged two by two into blocks,
// one draw per block and material, each block with a far copy that keeps fewer triangles
// where the ground is plain and the tile edges at full detail, so a far block meets a near
// one without cracks. The tiles keep their colliders; the blocks only draw.
// Depends on mesh.h and scene_node.h.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "content/mesh.h"
#include "content/scene_node.h"
#include "content/vehicle_model.h"

namespace lintas::content {

// One tile's ground mesh as AddTiles builds it: a (cells + 1)^2 grid of vertices in row order
// (x fastest, tile-local), two triangles per cell; cells with special geometry (terraces)
// may add vertices of their own after the grid.
struct GroundTile {
    int column = 0;
    int row = 0;
    std::array<double, 2> origin{};  // world x, z of the tile's corner
    Mesh mesh;
};

// Ground metres a near square may stray from its cells: level fields and even slopes become
// fans, a picture no one can tell from the cells'.
constexpr double kNearGroundError = 0.02;
// Ground metres a far cell may stray from the detailed ground before it keeps its detail:
// about a pixel at the distance the far copy is drawn from.
constexpr double kFarGroundError = 0.6;
// Metres from the camera to a block's box beyond which it draws its far copy.
constexpr double kFarGroundDistance = 250.0;

// The grid of a ground mesh: (columns + 1) x (rows + 1) vertices in row order (x fastest)
// from `origin` (x, z) first, two triangles per cell; cells with special geometry (terraces)
// may add vertices of their own after the grid, and triangles may lie outside it.
struct GroundGrid {
    int columns = 0;
    int rows = 0;
    double cellSize = 0;
    std::array<double, 2> origin{};
};

// The ground with each 4 x 4 square of cells that shares one material, holds no special
// geometry and stays within `maxError` of the surface through its corners replaced by a fan
// of triangles. Squares on the grid's border, or beside a square that keeps its cells, keep
// every vertex of that side. Submeshes keep their order: the renderer's materials follow it.
Mesh FarGroundMesh(const Mesh& mesh, const GroundGrid& grid, double maxError);

// The tiles of one scene, merged into blocks of two by two tiles: a child "Blok<n>" of
// `root` per block, drawing its near mesh and, past kFarGroundDistance, its far one.
// Mesh files go under `folder`.
void AddGroundBlocks(const std::vector<GroundTile>& tiles, int cells, double tileSize,
                     const std::string& folder, SceneNode& root, std::vector<NamedMesh>& meshes);

}  // namespace lintas::content
