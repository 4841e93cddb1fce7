// The island beyond a chunk's horizon ring, coarse: one height grid over the whole of Java
// (sampled once), from which each chunk takes the cells outside its own ground, so the
// volcano cones stand on the skyline where the map has them and the coast runs on out of
// sight; past the horizon ring its plain stretches are drawn in 256 m cells. A skirt hangs
// from the inner edge and hides the seam with the finer horizon ground.
// Depends on mesh.h, horizon_ground.h, landscape_zones.h and worldmap/terrain.h.
#pragma once

#include <vector>

#include "content/mesh.h"
#include "worldmap/terrain.h"

namespace lintas::content {

class FarLand {
public:
    static constexpr double kCell = 128.0;
    static constexpr double kSkirtDepth = 40.0;

    // The grid's lines run through `gridOrigin` every kCell metres.
    FarLand(const worldmap::Terrain& terrain, worldmap::Point2 gridOrigin);

    // Appends the land cells outside [innerMin, innerMax] (corners on the grid's lines),
    // coarser where they are far from the chunk's tiles [tilesMin, tilesMax] and plain.
    void AppendOutside(Mesh& mesh, worldmap::Point2 innerMin, worldmap::Point2 innerMax,
                       worldmap::Point2 tilesMin, worldmap::Point2 tilesMax) const;
    [[nodiscard]] double HeightAt(int i, int j) const { return heights_[static_cast<size_t>(j * (nx_ + 1) + i)]; }
    [[nodiscard]] worldmap::Point2 PointAt(int i, int j) const { return lo_ + worldmap::Point2{i * kCell, j * kCell}; }

private:
    worldmap::Point2 lo_;
    int nx_ = 0, nz_ = 0;
    std::vector<double> heights_;
    const worldmap::WorldMap* map_;  // for its towns
    std::vector<worldmap::Terrain::Shore> shores_;  // per cell, at its centre
};

}  // namespace lintas::content
