// The program cache across "runs" (one render system after another on the same folder):
// the second start takes every built-in program from the cache; a damaged file and one made
// from other sources are each rebuilt with a warning and cached afresh. Real GL offscreen.
#include "platform/render/program_cache.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/gl_device.h"
#include "platform/render/render_system.h"
#include "support/temp_folder.h"

namespace lintas {
namespace {

constexpr int kBuiltInPrograms = 7;

class ProgramCacheTest : public ::testing::Test {
protected:
    void SetUp() override { ProgramCache::SetFolder(folder.path() / "shaders"); }
    void TearDown() override { ProgramCache::SetFolder({}); }

    // One start: a window and its device; how many programs came from the cache.
    int Start() {
        World world;
        auto system = RenderSystem::CreateWindowed(world, {"test", 32, 32, false, false});
        if (!system) return -1;
        auto& device = static_cast<GlDevice&>(system->device());
        EXPECT_TRUE(device.ok());
        supported = ProgramCache::Supported();
        return device.programsFromCache();
    }

    static void Overwrite(const std::filesystem::path& file, std::streamoff at, const std::string& bytes) {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(at);
        f.write(bytes.data(), std::streamsize(bytes.size()));
    }

    testing::TempFolder folder;
    bool supported = false;
};

TEST_F(ProgramCacheTest, SecondStartTakesProgramsFromTheCacheAndRebuildsBadOnes) {
    const int first = Start();
    if (first < 0) GTEST_SKIP() << "no OpenGL context (run under SDL_VIDEODRIVER=offscreen)";
    if (!supported) GTEST_SKIP() << "this driver gives no program binaries";
    EXPECT_EQ(first, 0);
    ASSERT_TRUE(std::filesystem::exists(ProgramCache::FileOf("Standard")));
    EXPECT_EQ(Start(), kBuiltInPrograms);

    // A flipped byte in the binary, and a key of other sources (bytes 8 to 15 of the header).
    const auto standard = ProgramCache::FileOf("Standard");
    Overwrite(standard, std::streamoff(std::filesystem::file_size(standard) / 2), "\x5a\xa5");
    Overwrite(ProgramCache::FileOf("Unlit"), 8, "changed!");
    std::filesystem::resize_file(ProgramCache::FileOf("Overlay"), 10);
    {
        LogCapture log;
        EXPECT_EQ(Start(), kBuiltInPrograms - 3);
        EXPECT_TRUE(log.Contains("Cached shader program Standard is damaged; building it again"));
        EXPECT_TRUE(log.Contains("Cached shader program Overlay is damaged; building it again"));
        EXPECT_TRUE(log.Contains("Cached shader program Unlit was made from other shaders or for "
                                 "another driver; building it again"));
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
    EXPECT_EQ(Start(), kBuiltInPrograms);  // cached afresh
}

TEST_F(ProgramCacheTest, NoFolderBuildsEveryTime) {
    ProgramCache::SetFolder({});
    if (Start() < 0) GTEST_SKIP() << "no OpenGL context (run under SDL_VIDEODRIVER=offscreen)";
    EXPECT_EQ(Start(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "shaders"));
}

}  // namespace
}  // namespace lintas
