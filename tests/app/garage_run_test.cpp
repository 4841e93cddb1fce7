// The garage, the livery, the paid teleport and the rewarded video through the automation
// console in the generated menu and driving scene, as a player goes: buy vehicle 1 with the
// first-run money, watch the shop's video once for 200, select vehicle 1, put a picture from a
// Pictures folder on it, play, and find the trip's vehicle to be vehicle 1 wearing it; then a
// paid teleport moves it to the nearest anchor for 500, charged once.
#include <gtest/gtest.h>

#include <fstream>

#include "console_fixture.h"
#include "platform/core/object.h"
#include "platform/render/image.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/assets.h"

namespace lintas::testing {
namespace {

using nlohmann::json;

constexpr const char* kGarage = "Menu/Canvas/CanvasGarage/";

class GarageRun : public ConsoleTest {
protected:
    bool WithFixtureWorld() const override { return false; }

    void Click(const std::string& path) {
        Ok(json{{"op", "click"}, {"path", path}}.dump());
        Ok(R"({"op":"frames","n":1})");
    }
    int Money() { return Ok(R"({"op":"prefs"})")["ints"].value("Currency", 0); }
    json Prefs() { return Ok(R"({"op":"prefs"})"); }
    json Get(const std::string& path, const std::string& component, const std::string& field) {
        return Ok(json{{"op", "get"}, {"path", path}, {"component", component}, {"field", field}}
                      .dump())["value"];
    }
    json Player() {
        const json players = Ok(R"({"op":"find","tag":"Player"})")["objects"];
        EXPECT_EQ(players.size(), 1u);
        return players.empty() ? json() : players[0];
    }
};

TEST_F(GarageRun, BuyWatchSelectDressPlayAndTeleport) {
    ASSERT_TRUE(std::filesystem::exists(Runtime::ContentFolder() / "scenes" / "Menu.scene.json"))
        << "the menu is generated content: build the 'content' target first";
    LoadScene("Menu");  // as the game starts
    Ok(R"({"op":"frames","n":3})");
    Click("Menu/Canvas/CanvasHome/Garage");
    Click(std::string(kGarage) + "NextCar");
    Click(std::string(kGarage) + "Buy");
    EXPECT_EQ(Money(), 10000000 - 1500000);
    EXPECT_EQ(Prefs()["ints"].value("Car1", 0), 3);

    // The most expensive vehicle is out of reach: the shop, whose video pays 200 once.
    for (int i = 0; i < 4; ++i) Click(std::string(kGarage) + "NextCar");
    Click(std::string(kGarage) + "Buy");
    ASSERT_TRUE(IsActive("Shop"));
    Click("Menu/Canvas/Shop/TontonVideo");
    ASSERT_TRUE(RunUntil([&] { return FindByName("IklanRumah").is_null(); }, 10.0));
    Ok(R"({"op":"seconds","s":1})");
    EXPECT_EQ(Money(), 10000000 - 1500000 + 200);
    EXPECT_FALSE(IsActive("Shop"));
    EXPECT_TRUE(IsActive("CanvasGarage"));
    EXPECT_FALSE(Prefs()["ints"].contains("Car5"));

    for (int i = 0; i < 4; ++i) Click(std::string(kGarage) + "PrevCar");
    Click(std::string(kGarage) + "CariGambar");
    const std::filesystem::path pictures = root_ / "Pictures";
    std::filesystem::create_directories(pictures);
    Bitmap picture;
    picture.width = 96;
    picture.height = 64;
    picture.rgba.assign(96 * 64 * 4, 255);
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4) picture.rgba[i + 1] = 30;  // magenta
    ASSERT_TRUE(SaveImageFile(picture, (pictures / "livery.png").string()));
    Ok(json{{"op", "call"}, {"path", "Menu/Canvas/PemilihGambar"}, {"component", "PicturePicker"},
            {"method", "Browse"}, {"args", pictures.string()}}
           .dump());
    ASSERT_TRUE(RunUntil([&] { return !FindByName("livery.png").is_null(); }, 5.0, 0.05));
    Click("Menu/Canvas/PemilihGambar/Daftar/Isi/livery.png");
    ASSERT_TRUE(RunUntil([&] { return !IsActive("PemilihGambar"); }, 5.0, 0.05));
    EXPECT_EQ(Prefs()["strings"].value("Gambar1", ""), (pictures / "livery.png").string());
    Click(std::string(kGarage) + "Play");
    EXPECT_EQ(Prefs()["ints"].value("CarID", -1), 1);

    Click("Menu/Canvas/CanvasMap/Play");
    ASSERT_TRUE(RunUntil([&] { return Scenes().size() >= 2 && !IsActive("CanvasLoading"); }, 30.0));
    const json vehicle = Player();
    const std::string path = vehicle["path"];
    EXPECT_NE(path.find("Vehicle1"), std::string::npos) << path;
    // The body the trip's vehicle draws with wears the picture.
    const json materials = Get(path + "/Body", "MeshRenderer", "sharedMaterials");
    ASSERT_FALSE(materials.empty());
    auto body = Assets::Get<Material>(materials[0].get<std::string>());
    ASSERT_NE(body, nullptr);
    auto* livery = dynamic_cast<Texture2D*>(body->mainTexture().get());
    ASSERT_NE(livery, nullptr);
    EXPECT_EQ(livery->width(), 96);
    EXPECT_EQ(livery->image().rgba[1], 30);

    // The paid teleport: the nearest anchor, 500 once.
    const int before = Money();
    Click("Play/Canvas/PanelTopMenu/Teleport");
    Ok(R"({"op":"frames","n":2})");
    EXPECT_EQ(Money(), before - 500);
    const json anchor = Get("Play/GameManager", "GameManager", "closestPosition");
    ASSERT_TRUE(anchor.is_string());
    const std::string anchorPath = anchor;
    const json found = Ok(json{{"op", "find"}, {"name", anchorPath.substr(anchorPath.rfind('/') + 1)}}
                              .dump())["objects"];
    ASSERT_FALSE(found.empty());
    // On the anchor, give or take the suspension settling in the two frames since.
    const json at = Player()["position"];
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(at[axis].get<double>(), found[0]["position"][axis].get<double>(),
                    axis == 1 ? 0.3 : 0.05)
            << axis;
}

// The template buttons work through the display model's TemplateManager: the chosen
// decoration shows with the title on the turntable at once, and the trip's vehicle wears it.
TEST_F(GarageRun, TheChosenTemplateShowsOnTheTurntableAndOnTheRoad) {
    LoadScene("Menu");
    Ok(R"({"op":"frames","n":3})");
    Click("Menu/Canvas/CanvasHome/Garage");
    auto shown = [&](const std::string& vehicle) {
        std::vector<bool> out;
        for (const char* t : {"Template1", "Template2", "Template3"}) {
            const json found = Ok(json{{"op", "find"}, {"name", t}}.dump())["objects"];
            bool active = false;
            for (const json& o : found)
                if (o["path"].get<std::string>().starts_with(vehicle + "/Hiasan/")) active = o["active"];
            out.push_back(active);
        }
        return out;
    };
    Click(std::string(kGarage) + "Template2");
    EXPECT_EQ(Prefs()["ints"].value("Template", -1), 2);
    std::string model = Player()["path"];
    EXPECT_EQ(shown(model), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Get(model + "/Hiasan/Template2/Judul", "TextMesh", "text"), "LINTAS");
    Click(std::string(kGarage) + "Template3");  // a fresh model: only the new choice shows
    model = Player()["path"].get<std::string>();
    EXPECT_EQ(shown(model), (std::vector<bool>{false, false, true}));
    Click(std::string(kGarage) + "Template0");
    EXPECT_EQ(shown(Player()["path"]), (std::vector<bool>{false, false, false}));
    Click(std::string(kGarage) + "Template1");

    Click(std::string(kGarage) + "Play");
    Click("Menu/Canvas/CanvasMap/Play");
    ASSERT_TRUE(RunUntil([&] { return Scenes().size() >= 2 && !IsActive("CanvasLoading"); }, 30.0));
    EXPECT_EQ(shown(Player()["path"]), (std::vector<bool>{true, false, false}));
}

}  // namespace
}  // namespace lintas::testing
