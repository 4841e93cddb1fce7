// height_grid.cpp - the ".lgrid" reader and its asset loader.
#include "platform/physics/height_grid.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "platform/core/log.h"
#include "platform/scene/assets.h"

namespace lintas {
namespace {

// Loads terrain heights from binary files and hands them out as shared assets. The registered
// loader calls LoadGrid, which checks the name, looks through the folders in order, reads the
// whole file into memory and passes the bytes to DecodeHeightGrid. The decoder checks the header
// and the exact length before it copies any height, and reports a refusal through its problem
// text. LoadGrid logs that text with the grid's name and returns null.
constexpr char kMagic[4] = {'L', 'G', 'R', 'D'};
constexpr uint32_t kVersion = 1;
// 28 bytes: the magic at 0, version at 4, columns at 8, rows at 12 and the three size floats from
// 16; the heights follow.
constexpr size_t kHeaderBytes = 4 + 3 * sizeof(uint32_t) + 3 * sizeof(float);
// A side of 4097 samples is a 16 km tile at 4 m: far past any chunk, still a bounded read.
constexpr uint32_t kMaxSide = 4097;

// Copies because the offset need not be aligned for T. It checks no bounds, so the caller must
// have checked the length, and it takes the bytes in the host's order.
template <typename T>
T Read(std::span<const uint8_t> bytes, size_t at) {
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

// The first folder where the file opens decides the result: a bad grid there returns null and
// later folders are not tried.
std::shared_ptr<HeightfieldData> LoadGrid(const std::vector<std::filesystem::path>& folders,
                                          const std::string& name) {
    // Names come from scene files: nothing may climb out of the content folders.
    if (std::filesystem::path(name).is_absolute() || name.find("..") != std::string::npos) {
        // The test is on the text, so a name such as "a..b" is refused as well.
        Log::Error(fmt::format("Height grid {} is not a plain name; its collider stays empty", name));
        return nullptr;
    }
    for (const std::filesystem::path& folder : folders) {
        std::ifstream file(folder / name, std::ios::binary);
        if (!file) continue;
        // 28 + 4097 * 4097 * 4 = 67141664 bytes, the largest file the decoder could accept.
        constexpr size_t kMaxBytes = kHeaderBytes + size_t(kMaxSide) * kMaxSide * sizeof(float);
        std::vector<uint8_t> bytes;
        file.seekg(0, std::ios::end);
        const std::streamoff size = file.tellg();
        // tellg gives -1 on failure, so the sign is tested before the cast to an unsigned type.
        // The size is checked before the buffer grows, so an oversized file allocates nothing.
        if (size >= 0 && static_cast<size_t>(size) <= kMaxBytes) {
            bytes.resize(static_cast<size_t>(size));
            file.seekg(0);
            file.read(reinterpret_cast<char*>(bytes.data()), size);
        }
        // A read that comes up short sets the stream's fail state, so a truncated read ends here
        // too.
        std::string problem = size < 0 || !file ? "cannot be read"
                              : static_cast<size_t>(size) > kMaxBytes ? "is too large"
                                                                      : std::string();
        std::optional<HeightfieldData> grid;
        if (problem.empty()) grid = DecodeHeightGrid(bytes, problem);
        if (!grid) {
            Log::Error(fmt::format("Height grid {}: {}; its collider stays empty", name, problem));
            return nullptr;
        }
        return std::make_shared<HeightfieldData>(std::move(*grid));
    }
    Log::Error(fmt::format("Height grid {}: not found in the content folders; its collider "
                           "stays empty",
                           name));
    return nullptr;
}

}  // namespace

std::optional<HeightfieldData> DecodeHeightGrid(std::span<const uint8_t> bytes,
                                                std::string& problem) {
    // The length test comes first: it keeps memcmp and the header reads below inside the buffer.
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, 4) != 0) {
        problem = "not a height grid";
        return std::nullopt;
    }
    if (Read<uint32_t>(bytes, 4) != kVersion) {
        problem = "unknown version";
        return std::nullopt;
    }
    const uint32_t columns = Read<uint32_t>(bytes, 8);
    const uint32_t rows = Read<uint32_t>(bytes, 12);
    // Two samples a side make the smallest cell. The upper bound also keeps the casts to int and
    // the byte count in range.
    if (columns < 2 || rows < 2 || columns > kMaxSide || rows > kMaxSide) {
        problem = fmt::format("{} x {} samples: each side needs 2 to {}", columns, rows, kMaxSide);
        return std::nullopt;
    }
    const size_t count = size_t(columns) * rows;
    // The length must match exactly, so trailing bytes are refused too: 3 x 2 samples need 28 + 24
    // = 52.
    if (bytes.size() != kHeaderBytes + count * sizeof(float)) {
        problem = fmt::format("{} bytes where {} x {} samples need {}", bytes.size(), columns,
                              rows, kHeaderBytes + count * sizeof(float));
        return std::nullopt;
    }
    HeightfieldData grid;
    grid.resolutionX = static_cast<int>(columns);
    grid.resolutionZ = static_cast<int>(rows);
    grid.size = {Read<float>(bytes, 16), Read<float>(bytes, 20), Read<float>(bytes, 24)};
    grid.heights.resize(count);
    std::memcpy(grid.heights.data(), bytes.data() + kHeaderBytes, count * sizeof(float));
    const auto finite = [](float v) { return std::isfinite(v); };
    // A NaN or infinity anywhere refuses the grid. Only x and z must be positive; y may be zero,
    // as for flat ground.
    if (!finite(grid.size.x) || !finite(grid.size.z) || !finite(grid.size.y) ||
        !(grid.size.x > 0.f && grid.size.z > 0.f) ||
        !std::all_of(grid.heights.begin(), grid.heights.end(), finite)) {
        problem = "size or heights out of range";
        return std::nullopt;
    }
    return grid;
}

void RegisterHeightGridLoader(std::vector<std::filesystem::path> folders) {
    // The loader owns its copy of the folder list and LoadGrid only reads it, so loads on several
    // threads can share it.
    Assets::RegisterLoader<HeightfieldData>(
        [folders = std::move(folders)](const std::string& name) { return LoadGrid(folders, name); },
        LoaderThreads::kAny);
}

}  // namespace lintas
