// Height grid files: what decodes, what is refused, and a terrain collider naming a grid that
// is broken or missing, which leaves that collider empty (logged) instead of failing its scene.
#include "platform/physics/height_grid.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "physics_scene.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/physics/mesh_colliders.h"
#include "platform/physics/physics.h"
#include "platform/physics/register_physics.h"
#include "platform/scene/assets.h"

namespace lintas {
namespace {

namespace fs = std::filesystem;

// Builds height grid files byte by byte and follows them from decoding to a terrain that a ray can
// hit. GridBytes makes one good grid, and the refusal cases each spoil a fresh copy in a single
// place. The asset tests write such bytes into a temporary folder, register it with the loader and
// name the file in a TerrainCollider's terrainData, as a scene would. The loader and the type
// registry are global, so they must be set up before a tile names its grid.
template <typename T>
void Append(std::vector<uint8_t>& bytes, T value) {
    const auto* raw = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), raw, raw + sizeof value);
}

// A 3 x 2 grid over 20 m x 10 m rising along x: 0, 1, 2 m on both rows.
std::vector<uint8_t> GridBytes() {
    // The layout is four magic bytes, then version at offset 4, columns at 8, rows at 12, the
    // three size floats at 16, 20 and 24, and the samples from 28. With six samples the file is 28
    // + 24 = 52 bytes long. The spoiling offsets further down depend on this order.
    std::vector<uint8_t> bytes = {'L', 'G', 'R', 'D'};
    Append<uint32_t>(bytes, 1);
    Append<uint32_t>(bytes, 3);
    Append<uint32_t>(bytes, 2);
    for (float v : {20.f, 0.f, 10.f}) Append(bytes, v);
    // Samples go row by row with x running fastest, so the same three heights are written for both
    // rows.
    for (int row = 0; row < 2; ++row)
        for (float h : {0.f, 1.f, 2.f}) Append(bytes, h);
    return bytes;
}

void SetFloat(std::vector<uint8_t>& bytes, size_t at, float value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

TEST(HeightGrid, DecodesColumnsRowsSizeAndSamples) {
    std::string problem;
    std::optional<HeightfieldData> grid = DecodeHeightGrid(GridBytes(), problem);
    ASSERT_TRUE(grid) << problem;
    EXPECT_EQ(grid->resolutionX, 3);
    EXPECT_EQ(grid->resolutionZ, 2);
    EXPECT_EQ(grid->size, Vector3(20.f, 0.f, 10.f));
    EXPECT_EQ(grid->heights, (std::vector<float>{0, 1, 2, 0, 1, 2}));
    EXPECT_TRUE(grid->IsValid());
}

TEST(HeightGrid, RefusesBytesThatAreNotAWholeGrid) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // Changing one byte of a count works because Append writes the machine's own byte order, with
    // the low byte first on little-endian machines. Three declared rows would need 9 samples where
    // 6 are present. Offset 28 + 4 is the second sample, and offset 16 the width along x.
    const struct {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> spoil;
    } cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"another file's magic", [](auto& b) { b[0] = 'X'; }},
        {"a later version", [](auto& b) { b[4] = 2; }},
        {"one column", [](auto& b) { b[8] = 1; }},
        {"more rows than samples", [](auto& b) { b[12] = 3; }},
        {"cut short", [](auto& b) { b.pop_back(); }},
        {"trailing bytes", [](auto& b) { b.push_back(0); }},
        {"a height that is not a number", [](auto& b) { SetFloat(b, 28 + 4, kNaN); }},
        {"no width", [](auto& b) { SetFloat(b, 16, 0.f); }},
    };
    for (const auto& c : cases) {
        // A new copy for each case keeps one fault from hiding another. The decoder must also
        // leave an explanation in problem, not just refuse.
        std::vector<uint8_t> bytes = GridBytes();
        c.spoil(bytes);
        std::string problem;
        EXPECT_FALSE(DecodeHeightGrid(bytes, problem)) << c.what;
        EXPECT_FALSE(problem.empty()) << c.what;
    }
}

class HeightGridAssets : public ::testing::Test {
protected:
    void SetUp() override {
        // Assets outlive a single test within the process, so they are reset here and again in
        // TearDown. A grid loaded by one test then cannot answer for a file of the same name in
        // the next.
        Assets::Reset();
        RegisterCoreTypes(TypeRegistry::Global());
        RegisterPhysicsTypes(TypeRegistry::Global());
        fs::create_directories(folder_);
        RegisterHeightGridLoader({folder_});
    }
    void TearDown() override {
        Assets::Reset();
        // The folder name is the same for each test in a process, so the files must go, or a later
        // test could find one it did not write.
        fs::remove_all(folder_);
    }

    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(folder_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    // A ground tile at the origin whose terrainData names `grid`, set as a scene file sets it.
    TerrainCollider& Tile(const std::string& grid, std::string& error) {
        GameObject* go = scene_.world.CreateGameObject("Petak");
        auto* tile = go->AddComponent<TerrainCollider>();
        // The field is set by name from a string, which sends it through the registered loader
        // instead of handing over finished grid data.
        error = TypeRegistry::SetField(*tile, "terrainData", grid);
        return *tile;
    }

    physics_test::PhysicsScene scene_;

private:
    // The process id keeps test processes running at the same time from writing into, or deleting,
    // each other's folder.
    fs::path folder_ = fs::temp_directory_path() / ("lintas-grid-test-" + std::to_string(getpid()));
};

TEST_F(HeightGridAssets, ATileStandsOnTheGridItNames) {
    Write("tanah.lgrid", GridBytes());
    std::string error;
    TerrainCollider& tile = Tile("tanah.lgrid", error);
    EXPECT_EQ(error, "");
    ASSERT_TRUE(tile.terrainData());
    // Reading the field gives back the file name, not the samples, so the reference can be written
    // out again.
    EXPECT_EQ(TypeRegistry::GetField(tile, "terrainData", error), "tanah.lgrid");
    scene_.Step();
    RaycastHit hit;
    // The columns are 10 m apart, so x = 15 lies midway between the samples of 1 m and 2 m and the
    // ground there is at 1.5. The size has 0 for y, so the heights are taken in metres and not
    // scaled by it.
    ASSERT_TRUE(Physics::Raycast({15, 10, 5}, {0, -1, 0}, hit, 20.f));
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
}

TEST_F(HeightGridAssets, ABrokenOrMissingGridIsLoggedAndItsTileLeftEmpty) {
    std::vector<uint8_t> cut = GridBytes();
    // Four bytes are one float, which leaves five samples for a grid that declares six.
    cut.resize(cut.size() - 4);
    Write("cut.lgrid", cut);
    for (const char* name : {"cut.lgrid", "missing.lgrid", "../tanah.lgrid"}) {
        // The log position is taken before each tile is made, so an error line left by an earlier
        // name cannot satisfy the check for this one.
        const std::uint64_t before = Log::lastNumber();
        std::string error;
        TerrainCollider& tile = Tile(name, error);
        EXPECT_EQ(error, "") << name << ": the scene would not load";
        EXPECT_FALSE(tile.terrainData()) << name;
        bool logged = false;
        for (const LogLine& line : Log::Since(before))
            logged |= line.level == LogLevel::Error && line.text.find(name) != std::string::npos;
        EXPECT_TRUE(logged) << name;
    }
    scene_.Step();  // the empty tiles are left out of the world
    RaycastHit hit;
    // A tile of this grid would cover x from 0 to 20 and z from 0 to 10, so the ray at (5, 5)
    // would hit it if one had been built.
    EXPECT_FALSE(Physics::Raycast({5, 10, 5}, {0, -1, 0}, hit, 20.f));
}

}  // namespace
}  // namespace lintas
