// The garage's rules on a small catalog: browsing stops at the ends but always re-creates the
// model, purchases check the stored money (exact money and a free vehicle are affordable, a
// second press charges nothing), the reward hook credits once per call, and the templates.
#include "menu/template_manager.h"
#include "menu_fixture.h"
#include "platform/core/log.h"
#include "platform/render/text_mesh.h"
#include "profile/number_format.h"

namespace lintas::menutest {
namespace {

class Garage : public MenuTest {
protected:
    // Three vehicles priced as given, vehicle 0 free by the first-run grant.
    MenuManager& MakeGarage(std::vector<int> prices) {
        MenuManager& menu = MakeMenu();
        spot_ = GameObject::Create("RespawnPoint");
        spot_->transform().SetPosition({5.f, 0.f, 2.f});
        menu.RespawnPoint = &spot_->transform();
        for (std::size_t i = 0; i < prices.size(); ++i) {
            GameObject* model = GameObject::Create("Model" + std::to_string(i));
            model->SetTag("Player");
            model->SetActive(false);  // a template, as a prefab's root is
            menu.vehicles.emplace_back(model);
            menu.vehicleNames.push_back("Kendaraan " + std::to_string(i));
        }
        menu.Values = std::move(prices);
        menu.Play = GameObject::Create("Play");
        menu.Buy = GameObject::Create("Buy");
        menu.vehicleNameText = GameObject::Create("Nama")->AddComponent<Text>();
        menu.vehiclePriceText = GameObject::Create("Harga")->AddComponent<Text>();
        shop_->SetActive(false);
        world_.Step();
        TakePlayed();
        return menu;
    }
    // The display model standing at the spot (the old one is gone at the end of a frame).
    std::string Shown() {
        world_.Step();
        std::string names;
        for (Transform* child : spot_->transform().children()) names += child->gameObject().name();
        return names;
    }

    GameObject* spot_ = nullptr;
};

TEST_F(Garage, BrowsingStopsAtTheEndsYetRecreatesTheModelAndClicksEveryTime) {
    MenuManager& menu = MakeGarage({0, 100, 200});
    EXPECT_EQ(Shown(), "Model0(Clone)");
    struct Step {
        const char* operation;
        int id;
    };
    for (const Step& step : {Step{"PrevCar", 0}, Step{"NextCar", 1}, Step{"NextCar", 2},
                             Step{"NextCar", 2}, Step{"PrevCar", 1}}) {
        Press(step.operation);
        EXPECT_EQ(menu.ID, step.id) << step.operation;
        EXPECT_EQ(Shown(), "Model" + std::to_string(step.id) + "(Clone)") << step.operation;
        EXPECT_EQ(TakePlayed(), std::vector<std::string>{"klik"}) << step.operation;
        EXPECT_EQ(menu.vehicleNameText->text(), menu.vehicleNames[static_cast<size_t>(step.id)]);
    }
}

TEST_F(Garage, BuyingChecksTheStoredMoneyAndChargesOnce) {
    struct Case {
        int price;
        int money;
        bool bought;
    };
    for (const Case& c : {Case{1500, 1500, true}, Case{0, 0, true}, Case{1501, 1500, false}}) {
        SCOPED_TRACE(c.price);
        PlayerPrefs::DeleteAll();
        MenuManager& menu = MakeGarage({0, c.price});
        PlayerPrefs::SetInt("Currency", c.money);
        world_.Step();  // the menu reloads the money every frame
        menu.NextCar();
        EXPECT_EQ(menu.vehiclePriceText->text(), FormatGroupedPrice(c.price));
        menu.BuyCar();
        menu.BuyCar();  // a double click
        EXPECT_EQ(PlayerPrefs::GetInt("Car1"), c.bought ? 3 : 0);
        EXPECT_EQ(PlayerPrefs::GetInt("Currency"), c.bought ? c.money - c.price : c.money);
        EXPECT_EQ(menu.Play->activeSelf(), c.bought);
        EXPECT_EQ(menu.Buy->activeSelf(), !c.bought);
        EXPECT_EQ(shop_->activeSelf(), !c.bought);
        EXPECT_EQ(menu.CanvasGarage->activeSelf(), c.bought);
        shop_->SetActive(false);
        menu.CanvasGarage->SetActive(true);
    }
}

TEST_F(Garage, EachRewardCreditsTwoHundredAndBringsTheGarageBack) {
    MenuManager& menu = MakeGarage({0, 100});
    const std::uint64_t logStart = Log::lastNumber();
    shop_->SetActive(true);
    menu.CanvasGarage->SetActive(false);
    menu.onRewardedVideoEvent("rewarded", "video");
    menu.onRewardedVideoEvent("rewarded", "video");
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 10000000 + 400);
    world_.Step();
    EXPECT_FALSE(shop_->activeSelf());
    EXPECT_TRUE(menu.CanvasGarage->activeSelf());
    EXPECT_FALSE(menu.rewarded);
    EXPECT_EQ(Log::Since(logStart).front().text, "handler onAdmobEvent---rewarded   video");
}

TEST_F(Garage, TemplateChoiceShowsItsDecorationWithTheTitle) {
    struct Case {
        int stored;
        std::array<bool, 3> shown;  // each decoration starts shown
    };
    for (const Case& c : {Case{0, {false, false, false}}, Case{2, {true, true, true}},
                          Case{5, {true, true, true}}}) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetInt("Template", c.stored);
        GameObject* owner = GameObject::Create("Hiasan");
        auto* manager = owner->AddComponent<TemplateManager>();
        std::array<GameObject*, 3> decorations{};
        for (int i = 0; i < 3; ++i) decorations[static_cast<size_t>(i)] = GameObject::Create("T");
        manager->Template1 = decorations[0];
        manager->Template2 = decorations[1];
        manager->Template3 = decorations[2];
        manager->DataJudul2 = decorations[1]->AddComponent<TextMesh>();
        world_.Step();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(decorations[static_cast<size_t>(i)]->activeSelf(),
                      c.shown[static_cast<size_t>(i)])
                << i;
        EXPECT_EQ(manager->DataJudul2->text(), "LINTAS");
    }
    // One chosen shows itself and leaves the others as the scene has them.
    PlayerPrefs::SetInt("Template", 3);
    GameObject* owner = GameObject::Create("Hiasan");
    auto* manager = owner->AddComponent<TemplateManager>();
    GameObject* hidden = GameObject::Create("T3");
    hidden->SetActive(false);
    manager->Template3 = hidden;
    world_.Step();
    EXPECT_TRUE(hidden->activeSelf());
}

}  // namespace
}  // namespace lintas::menutest
