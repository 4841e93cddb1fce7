// Height samples of a terrain collider as a ".lgrid" file beside the chunk's meshes, so the
// scene file names the grid instead of carrying a thousand numbers per tile. The engine's
// reader is src/platform/physics/height_grid. Depends on the standard library.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lintas::content {

struct NamedHeightGrid {
    std::string path;  // relative to the content folder
    int columns = 0;   // samples along x
    int rows = 0;      // samples along z
    double sizeX = 0;
    double sizeZ = 0;
    std::vector<double> heights;  // row by row along x
};

bool WriteHeightGrid(const NamedHeightGrid& grid, const std::filesystem::path& file);

}  // namespace lintas::content
