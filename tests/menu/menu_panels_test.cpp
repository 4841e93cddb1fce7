// Panel switching, the map camera and the loading overlay.
#include "menu_fixture.h"

namespace lintas::menutest {
namespace {

using MenuPanels = MenuTest;

// Presses the panel buttons by name and checks which panels are left showing, whether the map
// camera is awake and how many clicks were played. Each test makes the menu and steps it once
// before pressing, because Start sets the opening state. PanelCase pairs an operation with the
// single panel it should leave visible.
struct PanelCase {
    const char* operation;
    const char* panel;
};

TEST_F(MenuPanels, EachButtonShowsOnlyItsPanelAndOnlyTheMapButtonWakesTheMapCamera) {
    const PanelCase cases[] = {
        {"TombolHome", "CanvasHome"},     {"TombolSettings", "CanvasSettings"},
        {"TombolGarage", "CanvasGarage"}, {"TombolMap", "CanvasMap"},
        {"TombolAbout", "CanvasAbout"},   {"TombolGallery", "CanvasGallery"},
        {"TombolMP3", "CanvasMP3"},       {"TombolVideo", "CanvasVideo"},
    };
    MakeMenu();
    world_.Step();
    // Shown beforehand so the loop can tell that no panel button closes the shop.
    shop_->SetActive(true);
    // From the map (camera on) to each panel, so a button that forgot the camera shows.
    for (const PanelCase& c : cases) {
        Press("TombolMap");
        // Drops the click of the map press, leaving one sound for the operation under test.
        TakePlayed();
        Press(c.operation);
        EXPECT_EQ(ShownPanels(), std::vector<std::string>{c.panel}) << c.operation;
        EXPECT_EQ(mapCamera_->activeSelf(), std::string(c.panel) == "CanvasMap") << c.operation;
        EXPECT_FALSE(loading_->activeSelf()) << c.operation;
        EXPECT_TRUE(shop_->activeSelf()) << c.operation;
        EXPECT_EQ(TakePlayed(), std::vector<std::string>{"klik"}) << c.operation;
    }
}

TEST_F(MenuPanels, PressingTwiceKeepsThePanelAndClicksTwice) {
    MakeMenu();
    world_.Step();
    Press("TombolSettings");
    Press("TombolSettings");
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"CanvasSettings"});
    EXPECT_EQ(TakePlayed(), (std::vector<std::string>{"klik", "klik"}));
}

TEST_F(MenuPanels, LoadingCoversThePanelsAndClosesOnlySettingsAndMap) {
    MakeMenu();
    world_.Step();
    // With the panels all open, the ones the overlay closes stand out; About is then hidden by
    // hand to show that it is not reopened.
    for (GameObject* panel : panels_) panel->SetActive(true);
    panels_[4]->SetActive(false);  // About
    Press("TombolLoading");
    EXPECT_TRUE(loading_->activeSelf());
    EXPECT_EQ(ShownPanels(),
              (std::vector<std::string>{"CanvasHome", "CanvasGarage", "CanvasGallery", "CanvasMP3",
                                        "CanvasVideo"}));
    EXPECT_EQ(TakePlayed(), std::vector<std::string>{"klik"});
}

TEST_F(MenuPanels, MissingPanelsAndSoundAreSkipped) {
    MenuManager& menu = MakeMenu();
    // Unlinked before the first Step, so Start has to cope with the gaps too.
    menu.CanvasGallery.Reset();
    menu.MapCamera.Reset();
    menu.kliksound.reset();
    world_.Step();
    Press("TombolGallery");  // the unlinked gallery keeps its own state
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"CanvasGallery"});
    Press("TombolMap");
    // The gallery is still active from its creation, as the controller has no link through which
    // to hide it. The list follows the table, so the map comes first.
    EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"CanvasMap", "CanvasGallery"}));
    EXPECT_TRUE(TakePlayed().empty());
}

}  // namespace
}  // namespace lintas::menutest
