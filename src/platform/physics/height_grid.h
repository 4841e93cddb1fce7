// height_grid.h - a terrain collider's height samples as a ".lgrid" file, which the content
// build writes beside a chunk's meshes: "LGRD", version 1, columns and rows (uint32), the
// size x, y, z (float) and columns x rows heights (float, row by row along x), all
// little-endian. Read on the loader's worker as an asset, so a chunk's hundred tiles cost
// its scene reader no numbers and its build no parsing. Depends on shapes.h, scene (assets.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/physics/shapes.h"

namespace lintas {

// The grid, or nullopt with `problem` saying what is wrong with the bytes.
[[nodiscard]] std::optional<HeightfieldData> DecodeHeightGrid(std::span<const uint8_t> bytes,
                                                              std::string& problem);

// Height grids by name (a path below one of the folders); any thread. A grid that is missing
// or does not decode is logged and gives no asset: its collider stays empty, its scene loads.
void RegisterHeightGridLoader(std::vector<std::filesystem::path> folders);

}  // namespace lintas
