// The finish panel pays the stored route's fare once, when it is first shown.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "profile/money_finish.h"
#include "wallet_fixture.h"

namespace lintas {
namespace {

// Runs the finish panel over stored routes and checks the balance and the label afterwards. The
// fixture builds a hidden panel with a label below it; the test stores a route, steps the world
// while the panel is hidden, then shows it, hides it and shows it again. The origin and
// destination come from the profile, so a null here leaves that key unwritten. Where no fare
// exists, the balance stays and the label keeps its "Rp".
struct RouteCase {
    const char* name;
    const char* origin;  // null: key absent
    const char* destination;
    const char* label;  // what the panel shows afterwards
    int credited;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of RouteCase; failures
// then print the name of the route.
void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.name;
}

class FinishPanel : public testing::FreshProfile, public ::testing::WithParamInterface<RouteCase> {
protected:
    void SetUp() override {
        testing::FreshProfile::SetUp();
        panel_ = GameObject::Create("FinishPanel");
        label_ = GameObject::Create("Money");
        label_->transform().SetParent(&panel_->transform(), false);
        label_->AddComponent<Text>()->SetText("Rp");
        // Hidden before the component is added, so that it cannot start until the test shows the
        // panel.
        panel_->SetActive(false);  // the trip loop shows it at the finish
        panel_->AddComponent<MoneyFinish>()->Money = label_->GetComponent<Text>();
    }

    // Being a member, the world exists before SetUp creates the objects.
    World world_;
    GameObject* panel_ = nullptr;
    GameObject* label_ = nullptr;
};

TEST_P(FinishPanel, PaysTheFareOfTheStoredRouteOnce) {
    const RouteCase& c = GetParam();
    PlayerPrefs::SetInt("Currency", 5000);
    if (c.origin) PlayerPrefs::SetString("KotaAsal", c.origin);
    if (c.destination) PlayerPrefs::SetString("KotaTujuan", c.destination);

    world_.Step();
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 5000) << "paid while the panel was hidden";

    panel_->SetActive(true);
    // Several frames and a second showing: the fare may be paid neither per frame nor each time
    // the panel is enabled. Banyuwangi to Jakarta must end at 5000 + 1200 = 6200.
    for (int frame = 0; frame < 3; ++frame) world_.Step();
    panel_->SetActive(false);
    panel_->SetActive(true);
    world_.Step();

    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 5000 + c.credited);
    EXPECT_EQ(label_->GetComponent<Text>()->text(), c.label);
}

// The names become parts of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Routes, FinishPanel,
    ::testing::Values(RouteCase{"BanyuwangiToJakarta", "Banyuwangi", "Jakarta", "1200", 1200},
                      RouteCase{"JakartaToBanyuwangi", "Jakarta", "Banyuwangi", "700", 700},
                      RouteCase{"SemarangToSolo", "Semarang", "Solo", "200", 200},
                      RouteCase{"SameCity", "Bandung", "Bandung", "Rp", 0},
                      RouteCase{"LowerCaseOrigin", "jakarta", "Bandung", "Rp", 0},
                      RouteCase{"NoRouteStored", nullptr, nullptr, "Rp", 0},
                      RouteCase{"NoDestination", "Solo", nullptr, "Rp", 0}),
    [](const auto& info) { return std::string(info.param.name); });

using FinishPanelAlone = testing::FreshProfile;

// The Money field is left unset; the fare, 200 from Malang to Surabaya, is credited all the same.
TEST_F(FinishPanelAlone, PaysWithoutALabel) {
    World world;
    PlayerPrefs::SetInt("Currency", 0);
    PlayerPrefs::SetString("KotaAsal", "Malang");
    PlayerPrefs::SetString("KotaTujuan", "Surabaya");
    GameObject::Create("FinishPanel")->AddComponent<MoneyFinish>();
    world.Step();
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 200);
}

}  // namespace
}  // namespace lintas
