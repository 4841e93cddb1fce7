// The far island grid and its cells outside a chunk.
#include "content/landscape_far.h"

#include <algorithm>
#include <cmath>

#include "content/horizon_ground.h"
#include "content/landscape_zones.h"

namespace lintas::content {

namespace {

using worldmap::Point2;
using V3 = std::array<float, 3>;

V3 At(Point2 p, double y) { return {static_cast<float>(p.x), static_cast<float>(y), static_cast<float>(p.z)}; }

// Seen from afar the hills are forest, the plains paddies and fields.
const char* FarMaterial(const worldmap::WorldMap& map, Point2 p, double height, double slope,
                        worldmap::Terrain::Shore shore) {
    // Covers with a look of their own map straight to a material. Terraces and grass leave the
    // switch and are told apart by height alone: above 35 m they become forest, at 35 m or below
    // grass.
    switch (CoverAt(map, p, height, slope, shore)) {
        case GroundCover::kSand: return "Sand";
        case GroundCover::kTambak: return "Tambak";
        case GroundCover::kMangrove: return "Bakau";
        case GroundCover::kRock: return "Rock";
        case GroundCover::kSawah: return "Sawah";
        case GroundCover::kForest: return "Hutan";
        case GroundCover::kTerrace:
        case GroundCover::kGrass: break;
    }
    return height > 35 ? "Hutan" : "Grass";
}

}  // namespace

// Samples the terrain once, so that `AppendOutside` works from the stored grid. The land outline
// must hold at least one point, and the terrain's map must outlive this object, which keeps a
// pointer to it.
FarLand::FarLand(const worldmap::Terrain& terrain, Point2 gridOrigin) : map_(&terrain.network().map()) {
    const std::vector<Point2>& land = terrain.network().map().land;
    Point2 min = land.front(), max = land.front();
    for (const Point2& p : land) {
        min = {std::min(min.x, p.x), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.z, p.z)};
    }
    // Snaps the corner to the lines through `gridOrigin`, leaving one to two cells of margin. With
    // the origin at 0 and the land starting at 300 m, floor(2.34 - 1) = 1 puts the corner at 128
    // m.
    lo_ = {gridOrigin.x + std::floor((min.x - gridOrigin.x) / kCell - 1) * kCell,
           gridOrigin.z + std::floor((min.z - gridOrigin.z) / kCell - 1) * kCell};
    nx_ = static_cast<int>(std::ceil((max.x - lo_.x) / kCell)) + 1;
    nz_ = static_cast<int>(std::ceil((max.z - lo_.z) / kCell)) + 1;
    // Heights belong to lattice points, one more per axis than the cells, so their row stride is
    // nx_ + 1. The shores below are per cell, with stride nx_.
    heights_.resize(static_cast<size_t>((nx_ + 1) * (nz_ + 1)));
    for (int j = 0; j <= nz_; ++j) {
        for (int i = 0; i <= nx_; ++i) heights_[static_cast<size_t>(j * (nx_ + 1) + i)] = terrain.Height(PointAt(i, j));
    }
    shores_.resize(static_cast<size_t>(nx_ * nz_));
    for (int j = 0; j < nz_; ++j) {
        for (int i = 0; i < nx_; ++i) shores_[static_cast<size_t>(j * nx_ + i)] = terrain.ShoreAt(PointAt(i, j) + Point2{kCell / 2, kCell / 2});
    }
}

// Builds the ground outside the inner rectangle as a mesh of its own, merges it into `mesh`, then
// hangs skirts along the shared edge.
void FarLand::AppendOutside(Mesh& mesh, Point2 innerMin, Point2 innerMax, Point2 tilesMin, Point2 tilesMax) const {
    // Tested on cell centres. As the inner corners lie on grid lines, no centre falls on the
    // border, and each cell is clearly in or out.
    auto inside = [&](Point2 c) { return c.x > innerMin.x && c.x < innerMax.x && c.z > innerMin.z && c.z < innerMax.z; };
    // Finds the stored shore of the cell that holds a point. A point on a grid line goes to the
    // cell on its greater side, and the clamp keeps points at the outer edge within the array.
    auto shore = [&](Point2 c) {
        const int i = std::clamp(static_cast<int>(std::floor((c.x - lo_.x) / kCell)), 0, nx_ - 1);
        const int j = std::clamp(static_cast<int>(std::floor((c.z - lo_.z) / kCell)), 0, nz_ - 1);
        return shores_[static_cast<size_t>(j * nx_ + i)];
    };
    // `inside` is passed as the open test, which leaves the hole for the inner ground. A fine
    // reach of 0 keeps no extra belt of single cells around the tiles.
    const Mesh far = LatticeGroundMesh(
        {lo_, kCell, nx_, nz_, [&](int i, int j) { return HeightAt(i, j); }, inside,
         [&](Point2 c, double height, double slope) { return std::string(FarMaterial(*map_, c, height, slope, shore(c))); },
         tilesMin, tilesMax, 0.0});
    // Taken before the vertices are appended, since the new indices count from 0 and must be
    // shifted: with 100 vertices already there, index 5 becomes 105.
    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), far.vertices.begin(), far.vertices.end());
    for (const Submesh& s : far.submeshes) {
        auto& indices = mesh.For(s.material).indices;
        for (uint32_t k : s.indices) indices.push_back(first + k);
    }
    // Skirts along the edges the land shares with the inner ground: next to it the cells
    // are single, so each edge is one cell's.
    auto centre = [&](int i, int j) { return PointAt(i, j) + Point2{kCell / 2, kCell / 2}; };
    // Open sea, by the mean of the four corners against the horizon's sea depth, gets no skirt.
    auto land = [&](int i, int j) {
        return (HeightAt(i, j) + HeightAt(i + 1, j) + HeightAt(i, j + 1) + HeightAt(i + 1, j + 1)) / 4 >= kHorizonSeaDepth;
    };
    for (int j = 0; j < nz_; ++j) {
        for (int i = 0; i < nx_; ++i) {
            if (inside(centre(i, j)) || !land(i, j)) continue;
            const double avg = (HeightAt(i, j) + HeightAt(i + 1, j) + HeightAt(i, j + 1) + HeightAt(i + 1, j + 1)) / 4;
            // The steeper of the two edges that meet at point (i, j), as rise per metre: 64 m over
            // one cell is 0.5.
            const double slope = std::max(std::abs(HeightAt(i + 1, j) - HeightAt(i, j)),
                                          std::abs(HeightAt(i, j + 1) - HeightAt(i, j))) / kCell;
            // Entry e here and in `across` must describe the same side: the first edge runs along
            // row j, and its neighbour is the cell at j - 1.
            const std::array<std::array<int, 4>, 4> edges{{{i, j, i + 1, j}, {i + 1, j, i + 1, j + 1},
                                                            {i + 1, j + 1, i, j + 1}, {i, j + 1, i, j}}};
            const std::array<std::array<int, 2>, 4> across{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
            for (int e = 0; e < 4; ++e) {
                const int ni = i + across[e][0], nj = j + across[e][1];
                // Only a side whose neighbour exists and lies in the inner rectangle gets a skirt;
                // the grid's outer edge gets none.
                if (ni < 0 || nj < 0 || ni >= nx_ || nj >= nz_ || !inside(centre(ni, nj))) continue;
                const char* material = FarMaterial(*map_, centre(i, j), avg, slope, shores_[static_cast<size_t>(j * nx_ + i)]);
                const auto& [i0, j0, i1, j1] = edges[e];
                const V3 top0 = At(PointAt(i0, j0), HeightAt(i0, j0)), top1 = At(PointAt(i1, j1), HeightAt(i1, j1));
                // The top edge uses the stored lattice heights, so it meets the ground's own
                // corner points, and the bottom hangs kSkirtDepth below each of them.
                const V3 low0 = At(PointAt(i0, j0), HeightAt(i0, j0) - kSkirtDepth);
                const V3 low1 = At(PointAt(i1, j1), HeightAt(i1, j1) - kSkirtDepth);
                // The same quad is added twice with opposite winding, so the skirt shows from both
                // sides.
                mesh.AddQuadUv(material, {low0, top0, top1, low1}, {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}});
                mesh.AddQuadUv(material, {low1, top1, top0, low0}, {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}});
            }
        }
    }
}

}  // namespace lintas::content
