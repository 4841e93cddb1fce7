// The coarse ground around a chunk's own tiles, coarser with distance where that does not
// show, and its cut into sectors about the chunk's centre, each with its own bounds,
// so the cameras drop the ones behind and beside them.
// Depends on mesh.h and worldmap/geo.h.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/mesh.h"
#include "worldmap/geo.h"

namespace lintas::content {

// A lattice of ground cells, drawn cell by cell or, where far from the chunk's tiles and
// plain enough, in blocks of 2 x 2 cells; where the two meet the block is fanned from its
// centre through the cells' vertices on the sides it shares with them, so no edge ends
// mid-side and no crack opens. Vertices in world space, one per lattice point.
struct LatticeGround {
    worldmap::Point2 lo;  // lattice point (0, 0)
    double cell = 0;
    int columns = 0, rows = 0;  // cells
    std::function<double(int i, int j)> height;
    // Cells left open by their centre: the chunk's own tiles, or the finer ground within.
    std::function<bool(worldmap::Point2)> open;
    // The material of a cell from its centre, mean height and steepest rise per metre.
    std::function<std::string(worldmap::Point2 centre, double height, double slope)> material;
    worldmap::Point2 tilesMin, tilesMax;  // the chunk's own tiles, where the cameras are
    double fineReach = 0;                 // metres from the tiles that keep single cells
};

constexpr double kHorizonFineCell = 64.0;
constexpr double kHorizonCoarseCell = 2 * kHorizonFineCell;
// Metres out from the chunk's tiles within which the horizon keeps its 64 m cells, so the
// ground beside the tiles keeps their cover's pattern.
constexpr double kHorizonFineReach = 500.0;
// Farther out a block of 2 x 2 cells is drawn as one where its inner points stray at most
// this many metres per metre of distance from the tiles: under three pixels of a 60 degree
// view 720 pixels high. Volcano tops and sharp ridges keep their finer cells.
constexpr double kHorizonErrorPerMetre = 0.004;
// Cells whose mean height is below this are open sea, which the water plane covers.
constexpr double kHorizonSeaDepth = -3.0;

Mesh LatticeGroundMesh(const LatticeGround& ground);

struct HorizonField {
    std::function<double(worldmap::Point2)> height;
    std::function<std::string(worldmap::Point2 centre, double height, double slope)> material;
    // True where the chunk's own tiles draw the ground, so the ring leaves a hole there.
    std::function<bool(worldmap::Point2)> ownGround;
};

struct HorizonArea {
    worldmap::Point2 lo, hi;          // corners on the coarse lattice (even counts of fine cells)
    worldmap::Point2 ownMin, ownMax;  // the chunk's own tiles
};

// The 64 m ring of `area` outside the own tiles and the open sea.
Mesh HorizonGroundMesh(const HorizonField& field, const HorizonArea& area);

// The mesh's triangles in up to `sectors` meshes, one per equal turn about `centre` (by the
// triangle's centroid; the first starts due west), each with only the vertices and materials
// it uses; empty sectors are left out. Shared edges keep identical vertices, so the pieces
// meet without cracks.
std::vector<Mesh> SplitIntoSectors(const Mesh& mesh, worldmap::Point2 centre, int sectors);

}  // namespace lintas::content
