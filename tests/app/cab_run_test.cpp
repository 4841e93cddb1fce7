// The cab controls in the generated driving scene through the automation console: each HUD
// button of the lamps, indicators, strobe, wipers, screens and doors clicked in turn on the
// generated mid-size bus and on the minibus, reading back the lamp objects, the glasses'
// materials and the door rotations; the keys that work the same buttons; and at night, the
// headlights lighting the road ahead in a screenshot.
#include <gtest/gtest.h>

#include <fstream>

#include "console_fixture.h"
#include "platform/render/image.h"

namespace lintas::testing {
namespace {

using nlohmann::json;

constexpr const char* kLamps = "Play/Canvas/PanelKontrol/Sembunyi/Lampu/";
constexpr const char* kDoors = "Play/Canvas/PanelKontrol/Sembunyi/Pintu/";

class CabRun : public ConsoleTest {
protected:
    bool WithFixtureWorld() const override { return false; }

    // The generated "Play" with vehicle `carId`, once its first terrain is in.
    void StartTrip(int carId) {
        ASSERT_TRUE(std::filesystem::exists(Runtime::ContentFolder() / "scenes" / "Play.scene.json"))
            << "the driving scene is generated content: build the 'content' target first";
        Ok(json{{"op", "prefsSet"}, {"key", "CarID"}, {"int", carId}}.dump());
        Ok(R"({"op":"prefsSet","key":"Currency","int":10000000})");
        LoadScene("Play");
        ASSERT_TRUE(RunUntil([&] { return !IsActive("CanvasLoading"); }, 20.0));
        const json players = Ok(R"({"op":"find","tag":"Player"})")["objects"];
        ASSERT_EQ(players.size(), 1u);
        vehicle_ = players[0]["path"].get<std::string>();
    }
    void Click(const std::string& path) {
        Ok(json{{"op", "click"}, {"path", path}}.dump());
        Ok(R"({"op":"frames","n":1})");
    }
    json Get(const std::string& path, const std::string& component, const std::string& field) {
        return Ok(json{{"op", "get"}, {"path", path}, {"component", component}, {"field", field}}.dump())["value"];
    }
    json Trip(const std::string& field) { return Get("Play/GameManager", "GameManager", field); }
    // The material a fitting's glass wears, by its name.
    std::string Glass(const std::string& fitting) {
        const json materials = Get(vehicle_ + "/Fittings/" + fitting, "MeshRenderer", "sharedMaterials");
        return materials.empty() ? "" : materials[0].get<std::string>();
    }
    bool Lit(const std::string& fitting) { return IsActivePath(vehicle_ + "/Fittings/" + fitting); }
    bool IsActivePath(const std::string& path) {
        const std::string name = path.substr(path.rfind('/') + 1);
        const json found = Ok(json{{"op", "find"}, {"name", name}}.dump());
        for (const json& o : found["objects"])
            if (o["path"] == path) return o["active"].get<bool>();
        ADD_FAILURE() << "no object " << path;
        return false;
    }
    float DoorTurn(const std::string& door, int axis) {
        return Get(vehicle_ + "/Fittings/" + door, "Transform", "localEulerAngles")[axis].get<float>();
    }

    std::string vehicle_;
};

std::string M(const char* name) { return std::string("materials/") + name + ".material.json"; }

// How brightly a generated material glows: the sum of its emission colour.
float Glow(const std::string& material) {
    std::ifstream file(Runtime::ContentFolder() / material);
    const json m = json::parse(file, nullptr, false);
    if (m.is_discarded() || !m.contains("colors") || !m["colors"].contains("_EmissionColor")) return 0.f;
    const json& e = m["colors"]["_EmissionColor"];
    return e[0].get<float>() + e[1].get<float>() + e[2].get<float>();
}

TEST_F(CabRun, EveryCabButtonWorksItsPartOnTheBus) {
    StartTrip(2);
    EXPECT_FALSE(Lit("SuaraWiper")) << "the wiper sound must start off";
    EXPECT_FALSE(Lit("LampuNyalaDepan"));

    Click(std::string(kLamps) + "LampuUtama");
    EXPECT_TRUE(Lit("LampuNyalaDepan"));
    EXPECT_TRUE(Lit("LampuNyalaBelakang"));
    EXPECT_EQ(Glass("LampuDepan"), M("LampuPutih"));
    EXPECT_EQ(Glass("LampuBelakang"), M("LampuMerahRedup")) << "the tail lights' glow";
    EXPECT_EQ(Glass("LampuBelakangG"), M("LampuMerahRedup"));
    EXPECT_EQ(Trip("IndLampu"), json({1, 1, 1, 1}));

    Click(std::string(kLamps) + "LampuJauh");
    EXPECT_TRUE(Lit("LampuJauh"));
    Click(std::string(kLamps) + "LampuJauh");  // latched: the second press turns it off
    EXPECT_FALSE(Lit("LampuJauh"));
    EXPECT_EQ(Glass("LampuDepan"), M("LampuPutih"));

    Click(std::string(kLamps) + "RetingKiri");
    EXPECT_TRUE(Lit("Reting"));
    EXPECT_EQ(Glass("LampuRetingKiri"), M("LampuKuning"));
    EXPECT_EQ(Glass("LampuRetingKiriG"), M("LampuKuning"));
    EXPECT_EQ(Glass("LampuRetingKanan"), M("LampuMati"));
    Click(std::string(kLamps) + "RetingKanan");
    EXPECT_EQ(Glass("LampuRetingKiri"), M("LampuMati"));
    EXPECT_EQ(Glass("LampuRetingKanan"), M("LampuKuning"));
    Click(std::string(kLamps) + "Hazard");
    for (const char* glass : {"LampuRetingKiri", "LampuRetingKiriG", "LampuRetingKanan", "LampuRetingKananG"})
        EXPECT_EQ(Glass(glass), M("LampuKuning")) << glass;
    // The blinker flashes its covers while the hazard runs.
    bool seenOn = false, seenOff = false;
    for (int i = 0; i < 12; ++i) {
        (Lit("Reting/Kedip") ? seenOn : seenOff) = true;
        Ok(R"({"op":"seconds","s":0.1})");
    }
    EXPECT_TRUE(seenOn && seenOff);
    Click(std::string(kLamps) + "Hazard");
    EXPECT_FALSE(Lit("Reting"));

    Click(std::string(kLamps) + "Strobo");  // the running strobe animates a copy of its glass
    EXPECT_TRUE(Trip("isStrobo").get<bool>());
    Ok(R"({"op":"frames","n":2})");
    EXPECT_TRUE(Get(vehicle_ + "/Fittings/StroboList", "StroboLamp", "enabled").get<bool>());
    Click(std::string(kLamps) + "Strobo");
    EXPECT_EQ(Glass("StroboList"), M("LampuStroboOff"));
    Ok(R"({"op":"frames","n":2})");
    EXPECT_FALSE(Get(vehicle_ + "/Fittings/StroboList", "StroboLamp", "enabled").get<bool>());

    Click(std::string(kLamps) + "Wiper");
    EXPECT_TRUE(Lit("SuaraWiper"));
    EXPECT_TRUE(Get(vehicle_ + "/Fittings/WiperKiri", "Animator", "enabled").get<bool>());
    const float swept = DoorTurn("WiperKiri", 2);
    Ok(R"({"op":"seconds","s":0.3})");
    EXPECT_NE(DoorTurn("WiperKiri", 2), swept);
    Click(std::string(kLamps) + "Wiper");
    EXPECT_FALSE(Lit("SuaraWiper"));

    Click(std::string(kDoors) + "Layar360");
    Click(std::string(kDoors) + "GPS");
    EXPECT_TRUE(IsActivePath("Play/CameraGPS"));
    EXPECT_FALSE(IsActivePath("Play/Camera360"));
    EXPECT_TRUE(IsActivePath("Play/Canvas/LayarGPS"));
    Click(std::string(kDoors) + "Layar360");
    EXPECT_FALSE(IsActivePath("Play/Canvas/LayarGPS"));
    EXPECT_TRUE(IsActivePath("Play/Canvas/Layar360"));

    for (const char* door : {"PintuKiri", "PintuKanan", "PintuAtas", "PintuBawah"})
        Click(std::string(kDoors) + door);
    Ok(R"({"op":"seconds","s":4})");
    EXPECT_NEAR(DoorTurn("PintuKiri", 1), 75.f, 1.f);
    EXPECT_NEAR(DoorTurn("PintuKanan", 1), 285.f, 1.f);
    EXPECT_NEAR(DoorTurn("PintuAtas", 0), 75.f, 1.f);
    EXPECT_NEAR(DoorTurn("PintuBawah", 0), 285.f, 1.f);
    Click(std::string(kDoors) + "PintuKiri");
    Ok(R"({"op":"seconds","s":4})");
    EXPECT_NEAR(std::remainder(DoorTurn("PintuKiri", 1), 360.f), 0.f, 1.f);
}

// With the headlights on the rear glasses glow as tail lights; braking lights them brighter,
// and letting go brings the tail lights' glow back.
TEST_F(CabRun, WithTheHeadlightsOnBrakingGlowsBrighterThanTheTailLights) {
    StartTrip(2);
    auto pedal = [&](float value) {
        Ok(json{{"op", "axis"}, {"name", "Vertical"}, {"value", value}, {"layer", "touch"}}.dump());
    };
    Click(std::string(kLamps) + "LampuUtama");
    pedal(1.f);
    Ok(R"({"op":"seconds","s":3})");
    const std::string tail = Glass("LampuBelakang");
    EXPECT_EQ(tail, M("LampuMerahRedup"));
    EXPECT_GT(Glow(tail), 0.f) << "the tail lights glow";
    auto rearLight = [&] { return Get(vehicle_ + "/Fittings/LampuNyalaBelakang", "Light", "intensity").get<float>(); };
    const float tailLight = rearLight();
    pedal(-1.f);
    Ok(R"({"op":"seconds","s":0.3})");
    for (const char* glass : {"LampuBelakang", "LampuBelakangG"}) {
        EXPECT_EQ(Glass(glass), M("LampuMerah")) << glass;
        EXPECT_GT(Glow(Glass(glass)), 2.f * Glow(tail)) << glass << " brightens when braking";
    }
    EXPECT_TRUE(Lit("LampuNyalaBelakang"));
    EXPECT_GT(rearLight(), 2.f * tailLight) << "the light behind brightens too";
    pedal(1.f);
    Ok(R"({"op":"seconds","s":0.3})");
    EXPECT_EQ(rearLight(), tailLight);
    EXPECT_EQ(Glass("LampuBelakang"), tail) << "back to the tail lights' glow";
    EXPECT_EQ(Glass("LampuBelakangG"), tail);
    EXPECT_TRUE(Lit("LampuNyalaBelakang"));
    Click(std::string(kLamps) + "LampuUtama");  // the flag outlives the trip
}

TEST_F(CabRun, KeysWorkTheButtonsAndTheMinibusPairOpens) {
    StartTrip(0);
    Ok(R"({"op":"key","key":"L"})");
    Ok(R"({"op":"frames","n":2})");
    EXPECT_TRUE(Trip("isShowing").get<bool>());
    EXPECT_TRUE(Lit("LampuNyalaDepan"));
    Ok(R"({"op":"key","key":"Q"})");
    Ok(R"({"op":"frames","n":2})");
    EXPECT_TRUE(Trip("isKiri").get<bool>());

    // The rear pair opens with the lower-door button; the side door slides back.
    Click(std::string(kDoors) + "PintuBawah");
    Click(std::string(kDoors) + "PintuKiri");
    Ok(R"({"op":"seconds","s":4})");
    EXPECT_FALSE(Get("Play/Kabin/PintuAngkot", "PintuAngkot", "kiri").get<bool>());
    EXPECT_NEAR(DoorTurn("Pintu1", 1), 270.f, 2.f);
    EXPECT_NEAR(DoorTurn("Pintu2", 1), 175.f, 2.f);
    const json leaf = Get(vehicle_ + "/Fittings/PintuKiri/Daun", "Transform", "position");
    const json hinge = Get(vehicle_ + "/Fittings/PintuKiri", "Transform", "position");
    const float slid = std::hypot(leaf[0].get<float>() - hinge[0].get<float>(), leaf[2].get<float>() - hinge[2].get<float>());
    EXPECT_NEAR(slid, 0.95f, 0.1f);
}

// The pedals light the rear lamps as the bus drives, brakes and backs up; the door and wiper
// buttons work the bus's own Pintu and wiper controllers.
TEST_F(CabRun, PedalsLightTheRearLampsAndTheDoorsAndWipersAnswerThroughTheBus) {
    StartTrip(2);
    auto pedal = [&](float value) {
        Ok(json{{"op", "axis"}, {"name", "Vertical"}, {"value", value}, {"layer", "touch"}}.dump());
    };
    EXPECT_EQ(Glass("LampuBelakang"), M("LampuMati"));
    pedal(1.f);
    Ok(R"({"op":"seconds","s":3})");
    EXPECT_EQ(Glass("LampuBelakang"), M("LampuMati")) << "driving on: the brake lamps stay dark";
    pedal(-1.f);
    Ok(R"({"op":"seconds","s":0.3})");
    EXPECT_EQ(Glass("LampuBelakang"), M("LampuMerah")) << "braking";
    EXPECT_EQ(Glass("LampuBelakangG"), M("LampuMerah"));
    EXPECT_TRUE(Lit("LampuNyalaBelakang"));
    // Held on, the pedal stops the bus and then backs it up.
    ASSERT_TRUE(RunUntil([&] { return Glass("LampuBelakang") == M("LampuPutih"); }, 15.0))
        << "the reversing lamp never lit";
    // The forward pedal brakes the backward roll to a stand, wherever the ground slopes
    // behind the start, and then pulls away: out of reverse, the rear lamps go dark.
    pedal(1.f);
    EXPECT_TRUE(RunUntil([&] { return Glass("LampuBelakang") == M("LampuMati"); }, 20.0));
    pedal(0.f);
    Ok(R"({"op":"frames","n":2})");
    EXPECT_EQ(Glass("LampuBelakang"), M("LampuMati"));
    EXPECT_FALSE(Lit("LampuNyalaBelakang"));

    Click(std::string(kDoors) + "PintuKiri");
    EXPECT_TRUE(Get(vehicle_, "Pintu", "rotateKiri").get<bool>());
    Ok(R"({"op":"seconds","s":4})");
    EXPECT_FALSE(Get(vehicle_, "Pintu", "kiri").get<bool>()) << "the bus's Pintu opened it";
    EXPECT_NEAR(DoorTurn("PintuKiri", 1), 75.f, 1.f);
    Click(std::string(kLamps) + "Wiper");
    EXPECT_TRUE(Get(vehicle_, "wiper", "isWiper").get<bool>());
    EXPECT_TRUE(Lit("SuaraWiper"));
}

// In the driver's view the cab's own rev counter takes the HUD gauge's place and follows the
// engine and the road speed as the bus pulls away.
TEST_F(CabRun, TheCabGaugeMovesWithTheBusInTheDriversView) {
    StartTrip(3);
    const std::string dash = vehicle_ + "/Kabin/Dasbor";
    Ok(R"({"op":"call","path":"Play/Kamera","component":"CameraController","method":"CameraSopir"})");
    Ok(R"({"op":"frames","n":2})");
    EXPECT_FALSE(IsActivePath("Play/Canvas/Dashboard")) << "the HUD gauge gives way to the cab's";
    const float resting = Get(dash, "ComboGauge", "angle").get<float>();
    Ok(R"({"op":"axis","name":"Vertical","value":1,"layer":"touch"})");
    Ok(R"({"op":"seconds","s":4})");
    EXPECT_LT(Get(dash, "ComboGauge", "angle").get<float>(), resting - 10.f) << "the needle climbs the scale";
    EXPECT_GT(std::stoi(Get(dash + "/Kecepatan", "TextMesh", "text").get<std::string>()), 5);
    EXPECT_EQ(Get(dash + "/Gigi", "TextMesh", "text"), "1");
    Ok(R"({"op":"call","path":"Play/Kamera","component":"CameraController","method":"CameraFollow"})");
    Ok(R"({"op":"frames","n":1})");
    EXPECT_TRUE(IsActivePath("Play/Canvas/Dashboard"));
}

// Mean brightness of the screenshot's road ahead, as the driver sees it: below the horizon,
// between the steering wheel and the pedals, above the rev counter.
double RoadAheadBrightness(const std::filesystem::path& file) {
    const std::optional<Bitmap> shot = LoadImageFile(file.string());
    if (!shot) return -1.0;
    double sum = 0.0;
    int n = 0;
    for (int y = shot->height * 54 / 100; y < shot->height * 70 / 100; ++y) {
        for (int x = shot->width * 46 / 100; x < shot->width * 70 / 100; ++x) {
            const uint8_t* p = &shot->rgba[(size_t(y) * size_t(shot->width) + size_t(x)) * 4];
            sum += 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
            ++n;
        }
    }
    return sum / n;
}

TEST_F(CabRun, AtNightTheHeadlightsLightTheRoadAhead) {
    Ok(R"({"op":"prefsSet","key":"daynight","int":1})");
    StartTrip(3);
    Ok(R"({"op":"call","path":"Play/Kamera","component":"CameraController","method":"CameraSopir"})");
    Ok(R"({"op":"seconds","s":2})");  // the screen has faded in
    const json off = Ok(R"({"op":"screenshot","file":"lamps_off.png"})");
    Click(std::string(kLamps) + "LampuUtama");
    Ok(R"({"op":"seconds","s":0.2})");
    const json on = Ok(R"({"op":"screenshot","file":"lamps_on.png"})");
    const double dark = RoadAheadBrightness(off["file"].get<std::string>());
    const double lit = RoadAheadBrightness(on["file"].get<std::string>());
    ASSERT_GE(dark, 0.0);
    EXPECT_LT(dark, 40.0) << "the night should be dark";
    EXPECT_GT(lit, dark * 1.5 + 5.0) << "off " << dark << ", on " << lit;
}

}  // namespace
}  // namespace lintas::testing
