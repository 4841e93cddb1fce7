// The controls page in the generated menu through the automation console, as a player goes:
// settings, Kontrol, pick the headlights' first slot and press J; the page shows it, the
// profile keeps it, and in the trip that follows J works the headlights while L no longer
// does. The wheel set-up page opens from there and says no wheel is connected.
#include <gtest/gtest.h>

#include "console_fixture.h"

namespace lintas::testing {
namespace {

using nlohmann::json;

constexpr const char* kPage = "Menu/Canvas/CanvasKontrol/";

class ControlsRun : public ConsoleTest {
protected:
    bool WithFixtureWorld() const override { return false; }

    void Click(const std::string& path) {
        Ok(json{{"op", "click"}, {"path", path}}.dump());
        Ok(R"({"op":"frames","n":1})");
    }
    void Key(const char* key) {
        Ok(json{{"op", "key"}, {"key", key}}.dump());
        Ok(R"({"op":"frames","n":2})");
    }
    json Get(const std::string& path, const std::string& component, const std::string& field) {
        return Ok(json{{"op", "get"}, {"path", path}, {"component", component}, {"field", field}}
                      .dump())["value"];
    }
    std::string Label(const std::string& slot) {
        return Get(std::string(kPage) + "Daftar/" + slot + "/Label", "Text", "text");
    }
    bool HeadlightsOn() {
        return Get("Play/GameManager", "GameManager", "IndLampu") == json({1, 1, 1, 1});
    }
};

TEST_F(ControlsRun, RebindTheHeadlightsInTheMenuAndDriveWithTheNewKey) {
    ASSERT_TRUE(std::filesystem::exists(Runtime::ContentFolder() / "scenes" / "Menu.scene.json"))
        << "the menu is generated content: build the 'content' target first";
    LoadScene("Menu");  // as the game starts
    Ok(R"({"op":"frames","n":3})");
    Click("Menu/Canvas/CanvasHome/Settings");
    Click("Menu/Canvas/CanvasSettings/Kontrol");
    ASSERT_TRUE(IsActive("CanvasKontrol"));
    EXPECT_FALSE(IsActive("CanvasSettings"));
    EXPECT_EQ(Label("Headlights/Slot0"), "L");
    EXPECT_EQ(Label("SteerLeft/Slot0"), "Panah kiri");
    EXPECT_EQ(Label("Headlights/Slot2"), "Tombol 3 (tidak ada)") << "no joystick here";

    Click(std::string(kPage) + "Daftar/Headlights/Slot0");
    EXPECT_EQ(Label("Headlights/Slot0"), "...");
    Key("J");
    EXPECT_EQ(Label("Headlights/Slot0"), "J");
    EXPECT_EQ(Ok(R"({"op":"prefs"})")["strings"].value("ControlHeadlights", ""),
              "key J||joystick button 3");

    // Escape leaves a slot as it was; Backspace empties it.
    Click(std::string(kPage) + "Daftar/Strobe/Slot0");
    Key("Escape");
    EXPECT_EQ(Label("Strobe/Slot0"), "B");
    Click(std::string(kPage) + "Daftar/Strobe/Slot1");
    Key("Backspace");
    EXPECT_EQ(Label("Strobe/Slot1"), "-");

    Click(std::string(kPage) + "Roda");
    ASSERT_TRUE(IsActive("CanvasRoda"));
    EXPECT_EQ(Get("Menu/Canvas/CanvasRoda/Perangkat", "Text", "text"),
              "Tidak ada roda kemudi atau joystick tersambung");
    EXPECT_FALSE(IsActive("Sumbu0")) << "no axes to show";
    Click("Menu/Canvas/CanvasRoda/Kembali");
    ASSERT_TRUE(IsActive("CanvasKontrol"));
    Click(std::string(kPage) + "Kembali");
    ASSERT_TRUE(IsActive("CanvasSettings"));

    ASSERT_TRUE(std::filesystem::exists(Runtime::ContentFolder() / "scenes" / "Play.scene.json"));
    LoadScene("Play");
    ASSERT_TRUE(RunUntil([&] { return !IsActive("CanvasLoading"); }, 20.0));
    EXPECT_FALSE(HeadlightsOn());
    Key("L");
    EXPECT_FALSE(HeadlightsOn()) << "L is no longer the headlights' key";
    Key("J");
    EXPECT_TRUE(HeadlightsOn());
    Key("J");
    EXPECT_FALSE(HeadlightsOn());
}

// The page reads the profile as it opens, so what is stored is what it shows.
TEST_F(ControlsRun, DefaultsComeBackWithOneButton) {
    LoadScene("Menu");
    Ok(R"({"op":"frames","n":3})");
    Ok(R"({"op":"prefsSet","key":"ControlThrottle","string":"key U||"})");
    Click("Menu/Canvas/CanvasHome/Settings");
    Click("Menu/Canvas/CanvasSettings/Kontrol");
    EXPECT_EQ(Label("Throttle/Slot0"), "U");
    EXPECT_EQ(Label("Throttle/Slot2"), "-");
    Click(std::string(kPage) + "Bawaan");
    EXPECT_EQ(Label("Throttle/Slot0"), "Panah atas");
    EXPECT_EQ(Label("Throttle/Slot1"), "W");
    EXPECT_FALSE(Ok(R"({"op":"prefs"})")["strings"].contains("ControlThrottle"));
}

// The menu's full reset erases the bindings with the rest of the profile: the next trip
// drives on the defaults.
TEST_F(ControlsRun, TheFullResetPutsTheDefaultControlsBack) {
    LoadScene("Menu");
    Ok(R"({"op":"frames","n":3})");
    Ok(R"({"op":"prefsSet","key":"ControlHeadlights","string":"key J||"})");
    Click("Menu/Canvas/CanvasHome/Settings");
    Click("Menu/Canvas/CanvasSettings/Kontrol");
    ASSERT_EQ(Label("Headlights/Slot0"), "J");
    Ok(R"({"op":"call","path":"Menu/Menu","component":"MenuManager","method":"Hapus"})");
    EXPECT_FALSE(Ok(R"({"op":"prefs"})")["strings"].contains("ControlHeadlights"));
    LoadScene("Play");
    ASSERT_TRUE(RunUntil([&] { return !IsActive("CanvasLoading"); }, 20.0));
    Key("L");
    EXPECT_TRUE(HeadlightsOn());
}

// A wheel plugged in: its axes live on the set-up page, steering and throttle picked by moving
// them, the trip steering with it; unplugged, its choice stays stored but shows as absent and
// the keys drive again.
TEST_F(ControlsRun, SetUpAWheelDriveWithItAndUnplugIt) {
    constexpr const char* kGuid = "030000006d04000094c2000011010000";
    LoadScene("Menu");
    Ok(R"({"op":"frames","n":3})");
    const int wheel =
        Ok(json{{"op", "joystick"}, {"plug", "Test Wheel"}, {"guid", kGuid}, {"axes", 3}}
               .dump())["number"];
    auto Move = [&](int axis, double value) {
        Ok(json{{"op", "joystick"}, {"number", wheel}, {"axis", axis}, {"value", value}}.dump());
        Ok(R"({"op":"frames","n":2})");
    };
    Move(1, 1.0);  // the pedal rests at the top of its travel
    Click("Menu/Canvas/CanvasHome/Settings");
    Click("Menu/Canvas/CanvasSettings/Kontrol");
    Click(std::string(kPage) + "Roda");
    const std::string page = "Menu/Canvas/CanvasRoda/";
    EXPECT_EQ(Get(page + "Perangkat", "Text", "text"), "Perangkat: Test Wheel (3 sumbu)");
    Move(0, -0.25);
    EXPECT_EQ(Get(page + "Sumbu/Sumbu0/Nilai", "Text", "text"), "Sumbu 0: -0.25");
    EXPECT_FALSE(IsActive("Sumbu3")) << "three axes, three bars";

    Click(page + "Peran/Setir/Sumbu");
    Move(0, 0.9);  // turned right
    EXPECT_EQ(Get(page + "Peran/Setir/Sumbu/Label", "Text", "text"), "Roda sumbu 0");
    Click(page + "Peran/Setir/Tambah");
    EXPECT_EQ(Get(page + "Peran/Setir/Zona", "Text", "text"), "Zona mati 5%");
    Click(page + "Peran/Gas/Sumbu");
    Move(1, -1.0);  // pressed fully
    EXPECT_EQ(Get(page + "Peran/Gas/Sumbu/Label", "Text", "text"), "Roda pedal 1 (balik)");
    EXPECT_EQ(Ok(R"({"op":"prefs"})")["strings"].value("ControlSteerRight", ""),
              std::string("key RightArrow|key D|wheel ") + kGuid + " axis 0 dead 0.05");
    Move(1, 1.0);
    Move(0, 0.0);

    LoadScene("Play");
    ASSERT_TRUE(RunUntil([&] { return !IsActive("CanvasLoading"); }, 20.0));
    const std::string vehicle = Ok(R"({"op":"find","tag":"Player"})")["objects"][0]["path"];
    auto Steer = [&] { return Get(vehicle, "VehiclelInput", "steerInput").get<double>(); };
    Move(0, -0.525);  // past the 5% dead zone: half way to the left
    EXPECT_NEAR(Steer(), -0.5, 1e-3);
    Move(1, 0.0);  // the pedal half way down
    EXPECT_NEAR(Get(vehicle, "VehiclelInput", "forwardInput").get<double>(), 0.5, 1e-3);

    Ok(json{{"op", "joystick"}, {"unplug", wheel}}.dump());
    Ok(R"({"op":"frames","n":2})");
    EXPECT_NEAR(Steer(), 0.0, 1e-6) << "nothing left pushing";
    EXPECT_EQ(Ok(R"({"op":"prefs"})")["strings"].value("ControlSteerRight", ""),
              std::string("key RightArrow|key D|wheel ") + kGuid + " axis 0 dead 0.05")
        << "the wheel's choice is kept for when it is back";
}

}  // namespace
}  // namespace lintas::testing
