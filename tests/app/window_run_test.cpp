// A windowed run (a real window and GL renderer, through SDL's offscreen driver): window
// events reach the UI the way a player's mouse does — SDL event, input backend, the bridge,
// the event system — and the window's close button ends the run.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "app/runtime.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "window_id.h"

namespace lintas::testing {
namespace {

class WindowRun : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("lintas-window-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "scenes");
        // One button, 200 x 80 pixels, 20 pixels from the bottom-left corner.
        std::ofstream(root_ / "scenes" / "Pad.scene.json") << R"({"objects": [
            {"name": "Canvas", "layer": 5,
             "components": [{"class": "Canvas", "fields": {"scaleWithScreenSize": false}}],
             "children": [{"name": "Button", "layer": 5, "components": [
                {"class": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                  "pivot": [0, 0], "anchoredPosition": [20, 20], "sizeDelta": [200, 80]}},
                {"class": "Image"}, {"class": "Button"}]}]},
            {"name": "EventSystem", "components": [{"class": "EventSystem"}]}]})";
        RuntimeConfig config;
        config.headless = false;
        config.data = root_ / "data";
        config.content = {root_ / "scenes"};
        runtime_ = std::make_unique<Runtime>(config);
    }
    void TearDown() override {
        runtime_.reset();
        std::filesystem::remove_all(root_);
    }

    void PostMouseButton(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = WindowIdOf(*runtime_);
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }

    std::filesystem::path root_;
    std::unique_ptr<Runtime> runtime_;
};

TEST_F(WindowRun, AMouseClickInTheWindowPressesAButton) {
    ASSERT_TRUE(runtime_->ok());
    ASSERT_NE(WindowIdOf(*runtime_), 0u);
    SceneManager::LoadScene("Pad");
    runtime_->Step();
    Button* button = ResolveObjectPath("Pad/Canvas/Button")->GetComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    // SDL counts window rows from the top: the button's middle is 60 pixels above the bottom.
    const int height = 720;
    PostMouseButton(SDL_MOUSEBUTTONDOWN, 120, height - 60);
    runtime_->Step();
    PostMouseButton(SDL_MOUSEBUTTONUP, 120, height - 60);
    runtime_->Step();
    runtime_->Step();
    EXPECT_EQ(clicks, 1);

    PostMouseButton(SDL_MOUSEBUTTONDOWN, 600, 100);  // away from it
    runtime_->Step();
    PostMouseButton(SDL_MOUSEBUTTONUP, 600, 100);
    runtime_->Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowRun, TheWindowsCloseButtonEndsTheRun) {
    ASSERT_TRUE(runtime_->ok());
    runtime_->Step();
    EXPECT_FALSE(runtime_->quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    runtime_->Step();
    EXPECT_TRUE(runtime_->quitRequested());
}

}  // namespace
}  // namespace lintas::testing
