// What the menu does to the profile: first start, settings buttons, money and the reset.
#include "menu_fixture.h"
#include "profile/keuangan.h"
#include "profile/number_format.h"

namespace lintas::menutest {
namespace {

using MenuProfile = MenuTest;

// Follows the profile through the controller's creation, its start and its buttons. Creation fills
// in missing route cities; the first Step then loads the wallet, which on an empty store wipes
// those again and grants the starting money and vehicle 0. To act as a returning player, a test
// therefore seeds the store before MakeMenu. Later frames read the stored money again, so tests
// can write Currency directly and look at the text after one Step.
TEST_F(MenuProfile, FirstStartOnAnEmptyStoreKeepsOnlyMoneyAndTheFreeVehicle) {
    MakeMenu();
    // Creation writes the default route...
    EXPECT_EQ(PlayerPrefs::GetString("KotaAsal"), "Jakarta");
    EXPECT_EQ(PlayerPrefs::GetString("KotaTujuan"), "Bandung");
    world_.Step();
    // ...and the wallet's first load wipes it again before the grant.
    EXPECT_FALSE(PlayerPrefs::HasKey("KotaAsal"));
    EXPECT_FALSE(PlayerPrefs::HasKey("KotaTujuan"));
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 10000000);
    EXPECT_EQ(PlayerPrefs::GetInt("Car0"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("FirstRun"), 3);
    // The three keys checked above; the exact count catches anything else that outlives the wipe.
    EXPECT_EQ(KeyCount(), 3u);
    EXPECT_EQ(menu_->Uang->text(), FormatN0(10000000));
    // No CarID was stored, so the choice falls back to vehicle 0, the one just granted.
    EXPECT_EQ(menu_->ID, 0);
}

TEST_F(MenuProfile, LaterStartKeepsTheRouteTheChoiceAndTheGrant) {
    PlayerPrefs::SetInt("Currency", 500);
    // The value a first start leaves behind, so this start counts as a later one and wipes
    // nothing.
    PlayerPrefs::SetInt("FirstRun", 3);
    PlayerPrefs::SetInt("CarID", 4);
    // The destination is left out on purpose: creation fills in the missing half, Bandung, and
    // leaves Solo alone.
    PlayerPrefs::SetString("KotaAsal", "Solo");
    MakeMenu();
    world_.Step();
    EXPECT_EQ(PlayerPrefs::GetString("KotaAsal"), "Solo");
    EXPECT_EQ(PlayerPrefs::GetString("KotaTujuan"), "Bandung");
    EXPECT_FALSE(PlayerPrefs::HasKey("Car0"));  // granted on the first run only
    EXPECT_EQ(menu_->ID, 4);
    EXPECT_EQ(menu_->Uang->text(), "500");
}

TEST_F(MenuProfile, AboutTextsComeFromTheApplication) {
    MakeMenu();
    world_.Step();
    EXPECT_EQ(menu_->Judul->text(), "LINTAS");
    EXPECT_EQ(menu_->DataJudul->text(), "Lintas");
    EXPECT_FALSE(menu_->DataVersi->text().empty());
    EXPECT_FALSE(menu_->Developer->text().empty());
    EXPECT_EQ(menu_->Publisher->text(), menu_->Developer->text());
}

struct SettingCase {
    const char* operation;
    const char* key;
    const char* value;
};

TEST_F(MenuProfile, SettingsButtonsOverwriteTheirKeyAndClick) {
    // Rows share keys, so each press also has to replace the value before it: Setir goes from
    // Tombol to Tilt to Kiri.
    const SettingCase cases[] = {
        {"SetirTombol", "Setir", "Tombol"},     {"SetirTilt", "Setir", "Tilt"},
        {"SetirKiri", "Setir", "Kiri"},         {"GraphicLow", "Graphic", "Low"},
        {"GraphicMedium", "Graphic", "Medium"}, {"GraphicHigh", "Graphic", "High"},
        {"TrafficLow", "Traffic", "Low"},       {"TrafficMedium", "Traffic", "Medium"},
        {"TrafficHigh", "Traffic", "High"},
    };
    MakeMenu();
    world_.Step();
    TakePlayed();
    for (const SettingCase& c : cases) {
        Press(c.operation);
        EXPECT_EQ(PlayerPrefs::GetString(c.key), c.value) << c.operation;
        EXPECT_EQ(TakePlayed(), std::vector<std::string>{"klik"}) << c.operation;
    }
    Press("daynight", 1);
    Press("daynight", 0);
    // The default of -1 keeps a missing key from passing for a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("daynight", -1), 0);
}

TEST_F(MenuProfile, HapusErasesSettingsRouteAndVehiclesAndResetsTheMoney) {
    MakeMenu();
    world_.Step();
    Press("SetirTilt");
    Press("GraphicHigh");
    Press("TrafficLow");
    PlayerPrefs::SetString("KotaAsal", "Malang");
    // Brings the balance to 9999000, so the full amount after the reset cannot be the old one left
    // untouched.
    Keuangan::DeductCurrency(1000);
    Press("Hapus");
    // No Step follows the reset, so these checks see what Hapus itself leaves: the first-run mark
    // and the free vehicle are gone, while the money is already back.
    for (const char* key : {"Setir", "Graphic", "Traffic", "KotaAsal", "Car0", "FirstRun"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 10000000);
    EXPECT_EQ(menu_->Uang->text(), FormatN0(10000000));
}

TEST_F(MenuProfile, MoneyStoredElsewhereShowsWithinOneFrame) {
    MakeMenu();
    world_.Step();
    // Written past the wallet, so the text can change only if the frame reads the store again.
    PlayerPrefs::SetInt("Currency", 1234567);
    world_.Step();
    EXPECT_EQ(menu_->Uang->text(), FormatN0(1234567));
}

TEST_F(MenuProfile, MissingMoneyTextIsSkipped) {
    MenuManager& menu = MakeMenu();
    menu.Uang.Reset();
    world_.Step();
    PlayerPrefs::SetInt("Currency", 7);
    world_.Step();
    // With no text to look at, the wallet's own value shows that the frame still did its update.
    EXPECT_EQ(Keuangan::currency, 7);
}

TEST_F(MenuProfile, RewardFlagsBringTheGarageBackOnTheNextFrame) {
    MakeMenu();
    world_.Step();
    shop_->SetActive(true);
    panels_[2]->SetActive(false);
    // One frame acts on both flags and clears them, so a reward is handled once.
    menu_->rewarded = true;
    menu_->reload = true;
    world_.Step();
    EXPECT_FALSE(shop_->activeSelf());
    EXPECT_TRUE(panels_[2]->activeSelf());
    EXPECT_FALSE(menu_->rewarded);
    EXPECT_FALSE(menu_->reload);
}

}  // namespace
}  // namespace lintas::menutest
