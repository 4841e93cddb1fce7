// The ".lgrid" writer: "LGRD", version, columns, rows, the size (x, y, z) and the samples,
// all 32-bit little-endian.
#include "content/height_grid.h"

#include <cmath>
#include <cstdint>
#include <fstream>

namespace lintas::content {
namespace {

constexpr char kMagic[4] = {'L', 'G', 'R', 'D'};
constexpr uint32_t kVersion = 1;

template <typename T>
void Put(std::ofstream& out, T value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

bool WriteHeightGrid(const NamedHeightGrid& grid, const std::filesystem::path& file) {
    if (grid.heights.size() != static_cast<size_t>(grid.columns) * static_cast<size_t>(grid.rows))
        return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(kMagic, 4);
    Put(out, kVersion);
    Put(out, static_cast<uint32_t>(grid.columns));
    Put(out, static_cast<uint32_t>(grid.rows));
    for (double v : {grid.sizeX, 0.0, grid.sizeZ}) Put(out, static_cast<float>(v));
    // Millimetres are plenty, and keep the ground the same whatever rounding came before.
    for (double h : grid.heights) Put(out, static_cast<float>(std::round(h * 1000.0) / 1000.0));
    return static_cast<bool>(out);
}

}  // namespace lintas::content
