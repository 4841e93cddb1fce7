// The link buttons: addresses from the settings, nothing opened for an empty one.
#include "menu_fixture.h"
#include "platform/device/application.h"
#include "platform/device/game_settings.h"

namespace lintas::menutest {
namespace {

// Presses the link buttons and reads which addresses reached a recording backend instead of a
// browser. SetUp swaps in the recorder, saves the current settings, then makes and starts the
// menu; the tests replace the settings afterwards, so the addresses are looked up at the press.
// Both the backend and the settings are shared by the whole process, which is why TearDown puts
// them back.
class MenuLinks : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        auto recorder = std::make_unique<RecordingUrlBackend>();
        // Taken before the move below hands ownership to Application; the pointer is good until
        // TearDown swaps the backend out again.
        links_ = recorder.get();
        previousBackend_ = Application::SetUrlBackend(std::move(recorder));
        previousSettings_ = GameSettings::Current();
        MakeMenu();
        world_.Step();
        // Drops whatever start-up played, so a later check for silence covers the presses alone.
        TakePlayed();
    }
    void TearDown() override {
        GameSettings::Use(previousSettings_);
        Application::SetUrlBackend(std::move(previousBackend_));
        MenuTest::TearDown();
    }

    std::vector<std::string> TakeOpened() {
        std::vector<std::string> opened = links_->opened();
        links_->Clear();
        return opened;
    }

    RecordingUrlBackend* links_ = nullptr;
    std::unique_ptr<UrlBackend> previousBackend_;
    GameSettings previousSettings_;
};

TEST_F(MenuLinks, EachButtonOpensItsSettingWithoutAClick) {
    GameSettings s;
    s.developerPage = "market://dev?id=123";
    s.privacyPolicy = "https://lintas.example.org/privacy.html";
    s.instagram = "https://pictures.example/lintas";
    s.youtube = "https://videos.example/lintas";
    s.otherGames[0] = "market://details?id=game.one";
    s.otherGames[6] = "https://seven.example";
    GameSettings::Use(s);

    // The rating address is built from the application's identifier, not taken from a setting.
    Press("TombolRate");
    EXPECT_EQ(TakeOpened(),
              std::vector<std::string>{"market://details?id=" + Application::identifier()});
    Press("TombolMore");
    Press("TombolPrivacyPolicy");
    Press("TombolInstagram");
    Press("TombolYoutube");
    EXPECT_EQ(TakeOpened(),
              (std::vector<std::string>{
                  "market://dev?id=123", "https://lintas.example.org/privacy.html",
                  "https://pictures.example/lintas", "https://videos.example/lintas"}));
    // Buttons count from one and the list from zero: 1 opens otherGames[0] and 7 opens
    // otherGames[6].
    Press("TombolOtherGame", 1);
    Press("TombolOtherGame", 7);
    EXPECT_EQ(TakeOpened(),
              (std::vector<std::string>{"market://details?id=game.one", "https://seven.example"}));
    EXPECT_TRUE(TakePlayed().empty());
}

TEST_F(MenuLinks, EmptyLinksAndTheEighthGameOpenNothing) {
    GameSettings::Use(GameSettings{});
    Press("TombolInstagram");
    Press("TombolYoutube");
    // Numbers 1 to 7 reach entries that are empty in default settings; 8 is one past the last
    // entry used above and has to be ignored as well.
    for (int number = 1; number <= 8; ++number) Press("TombolOtherGame", number);
    EXPECT_TRUE(TakeOpened().empty());
}

}  // namespace
}  // namespace lintas::menutest
