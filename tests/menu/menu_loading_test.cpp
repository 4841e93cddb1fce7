// Loading the driving scene behind the loading panel, and the press animation.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "menu/button_click.h"
#include "menu_fixture.h"
#include "platform/scene/scene_folders.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_runtime.h"
#include "platform/ui/button.h"
#include "support/temp_folder.h"

namespace lintas::menutest {
namespace {

class MenuLoading : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        folder_ = scratch_.path();
        // Big enough to take several frames even at the covered budget the loading panel has.
        std::string objects;
        for (int i = 0; i < 20000; ++i) objects += std::string(i ? "," : "") + R"({"name": "n"})";
        std::ofstream(folder_ / "Play.scene.json") << R"({"objects": [)" + objects + "]}";
        previousPath_ = SceneFolders::searchPath();
        SceneFolders::SetSearchPath({folder_});
        runtime_.SetSliceBudget(std::chrono::microseconds(0));  // one object a frame
    }
    void TearDown() override {
        SceneFolders::SetSearchPath(previousPath_);
        MenuTest::TearDown();
    }

    // Steps until the routine's load is done, recording the bar after each frame. The scene is
    // read on the loader's thread meanwhile, which takes seconds in a sanitized build.
    std::vector<float> RunLoad(int maxFrames = 20000) {
        std::vector<float> bar;
        Ref<Image> image = menu_->loadingBar;
        Ref<MenuManager> menu(menu_);
        for (int i = 0; i < maxFrames; ++i) {
            world_.Step();
            if (image) bar.push_back(image->fillAmount());
            if (!menu || menu->async.isDone()) break;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return bar;
    }

    SceneRuntime runtime_{world_};
    testing::TempFolder scratch_;
    std::filesystem::path folder_;
    std::vector<std::filesystem::path> previousPath_;
};

TEST_F(MenuLoading, PlayShowsTheLoadingPanelFillsTheBarAndReplacesTheMenu) {
    MakeMenu();
    world_.Step();
    menu_->loadingBar->SetFillAmount(0.f);
    Press("TombolPlay");
    EXPECT_TRUE(loading_->activeSelf());
    // The panel covers the menu, so the load builds with the covered budget until it is done.
    EXPECT_EQ(runtime_.sliceBudget(), SceneRuntime::kCoveredSliceBudget);
    const std::vector<float> bar = RunLoad();
    ASSERT_TRUE(SceneManager::GetSceneByName("Play").isLoaded());
    EXPECT_EQ(GameObject::Find("Menu"), nullptr);  // a single load drops the menu
    EXPECT_EQ(runtime_.sliceBudget(), std::chrono::microseconds(0)) << "the raise went with it";
    ASSERT_GE(bar.size(), 3u);
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    EXPECT_GT(bar.back(), 0.f);
    EXPECT_LT(bar.front(), bar.back());
}

TEST_F(MenuLoading, AMissingSceneLeavesTheLoadingPanelUpAndTheMenuRunning) {
    MenuManager& menu = MakeMenu();
    menu.loadingBar.Reset();  // a missing bar is skipped too
    world_.Step();
    Press("GantiScenePlay", std::string("NoSuchScene"));
    RunLoad();
    EXPECT_TRUE(menu_->async.isDone());
    EXPECT_TRUE(menu_->async.failed());
    EXPECT_TRUE(loading_->activeSelf());
    EXPECT_NE(GameObject::Find("Menu"), nullptr);
}

TEST_F(MenuLoading, GantiSceneLoadsAtOnceWithoutTheLoadingPanel) {
    MakeMenu();
    world_.Step();
    Press("GantiScene", std::string("Play"));
    EXPECT_FALSE(loading_->activeSelf());
    world_.Step();
    EXPECT_TRUE(SceneManager::GetSceneByName("Play").isLoaded());
}

TEST(ButtonClickTest, ClickShrinksTheButtonForThreePhysicsSteps) {
    World world;
    GameObject* object = GameObject::Create("Play");
    auto* button = object->AddComponent<Button>();
    auto* press = object->AddComponent<ButtonClick>();
    object->transform().SetLocalScale({2.f, 2.f, 2.f});
    world.Step();
    EXPECT_EQ(object->transform().localScale(), press->from);  // Start sets the resting scale

    button->onClick.Invoke();
    EXPECT_EQ(object->transform().localScale(), press->to);
    world.RunFor(2.f * Time::fixedDeltaTime());
    EXPECT_EQ(object->transform().localScale(), press->to);
    world.RunFor(2.f * Time::fixedDeltaTime());
    EXPECT_EQ(object->transform().localScale(), press->from);

    // A click whose bound call closed the button's own panel leaves it at rest.
    object->transform().SetLocalScale(press->to);
    object->SetActive(false);
    button->onClick.Invoke();
    EXPECT_EQ(object->transform().localScale(), press->from);
}

}  // namespace
}  // namespace lintas::menutest
