// The start of the game: the menu read while the window opens and shown whole in its first
// frame, the two start-up timings a window logs, and a trip asked for in the menu's very
// first frame (a script that loads "Play" at once) that still gets its player's vehicle.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/app.h"
#include "app/runtime.h"
#include "console_fixture.h"
#include "platform/core/field_codec.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/scene/scene_manager.h"

namespace lintas::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// The generated world, as the game starts: the fixture world's vehicles are not the garage's.
class StartRun : public ConsoleTest {
protected:
    bool WithFixtureWorld() const override { return false; }
    void SetUp() override {
        ConsoleTest::SetUp();
        ASSERT_TRUE(
            std::filesystem::exists(Runtime::ContentFolder() / "scenes" / "Menu.scene.json"))
            << "the menu is generated content: build the 'content' target first";
    }
};

TEST_F(StartRun, PlayLoadedInTheMenusFirstFrameHasThePlayersVehicle) {
    LoadStartScene();
    Ok(R"({"op":"load","scene":"Play"})");
    ASSERT_TRUE(RunUntil([&] { return Scenes().size() == 2 && !IsActive("CanvasLoading"); }, 15.0))
        << nlohmann::json(Scenes()).dump();
    const nlohmann::json players = Ok(R"({"op":"find","tag":"Player"})")["objects"];
    ASSERT_EQ(players.size(), 1u) << players.dump();
    EXPECT_THAT(players[0]["path"].get<std::string>(), ::testing::StartsWith("Play/"));
}

// A window (SDL's offscreen driver) on the real clock, as a player starts the game.
TEST(StartWindow, TheMenuComesWholeInItsFirstFrameAndBothStartTimesAreLogged) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("lintas-start-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    LogCapture log;
    {
        RuntimeConfig config;
        config.headless = false;
        config.data = root;
        config.content = {Runtime::FixtureWorldFolder()};
        config.loadStartScene = true;
        Runtime runtime(config);
        ASSERT_TRUE(runtime.ok());
        runtime.Step();
        ASSERT_TRUE(SceneManager::GetSceneByName("Menu").isLoaded());
        EXPECT_THAT(log.texts(), Contains(HasSubstr("The menu's first frame came")));
        EXPECT_NE(ResolveObjectPath("Menu/Canvas/CanvasHome"), nullptr) << "built in one go";

        SceneManager::LoadScene("Play");
        for (int i = 0; i < 600 && !SceneManager::GetSceneByName("Terrain2").isLoaded(); ++i)
            runtime.Step();
        runtime.Step();
        EXPECT_THAT(log.texts(), Contains(HasSubstr("The first driving frame came")));
        EXPECT_NE(GameObject::FindWithTag("Player"), nullptr);
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace lintas::testing
