// The cameras and the map in the real driving scene, through the automation console as a
// script would: key C cycles all four views (each screenshot differs from the others), the
// route map opens and glides to the destination city, and while the autopilot drives, the
// minimap's marker turns with the vehicle and the guidance counts the distance down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

#include "console_fixture.h"
#include "platform/core/object.h"

namespace lintas::testing {
namespace {

using nlohmann::json;

class CameraPlay : public ConsoleTest {
protected:
    bool WithFixtureWorld() const override { return false; }
    void SetUp() override {
        ConsoleTest::SetUp();
        ASSERT_TRUE(std::filesystem::exists(Runtime::ContentFolder() / "scenes" / "Play.scene.json"))
            << "the driving scene is generated content: build the 'content' target first";
        ASSERT_TRUE(StartTripFromTheMenu());
        Ok(R"({"op":"seconds","s":2.5})");  // the fade-out is over
    }
    json Get(const std::string& path, const std::string& component, const std::string& field) {
        return Ok(json{{"op", "get"}, {"path", path}, {"component", component}, {"field", field}}.dump())["value"];
    }
    int Mode() { return Get("Play/Kamera", "CameraController", "mode").get<int>(); }
    std::string Shot(const std::string& name) {
        const json reply = Ok(json{{"op", "screenshot"}, {"file", name}}.dump());
        std::ifstream in(reply["file"].get<std::string>(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(CameraPlay, KeyCCyclesFourViewsThatEachLookDifferent) {
    EXPECT_EQ(Mode(), 1) << "the chase view first";
    std::set<std::string> pictures;
    pictures.insert(Shot("kamera_follow.png"));
    // Orbit, trackside, the driver's seat (mirror and look buttons on), then the chase again.
    for (const auto& [mode, name] : {std::pair{2, "kamera_orbit.png"}, std::pair{3, "kamera_cinematic.png"},
                                     std::pair{0, "kamera_driver.png"}}) {
        Ok(R"({"op":"key","key":"C"})");
        Ok(R"({"op":"frames","n":20})");
        ASSERT_EQ(Mode(), mode);
        EXPECT_EQ(IsActive("Spion"), mode == 0);
        EXPECT_EQ(IsActive("CameraLooks"), mode == 0);
        pictures.insert(Shot(name));
    }
    EXPECT_EQ(pictures.size(), 4u) << "every view shows the scene differently";
    Ok(R"({"op":"key","key":"C"})");
    Ok(R"({"op":"frames","n":2})");
    EXPECT_EQ(Mode(), 1);
    EXPECT_FALSE(IsActive("Spion"));
}

TEST_F(CameraPlay, TheMapOpensOverTheVehicleAndGlidesToTheDestination) {
    Ok(R"({"op":"click","path":"Play/Canvas/PanelTopMenu/Peta"})");
    Ok(R"({"op":"frames","n":2})");
    EXPECT_TRUE(IsActive("PanelMap"));
    const json bus = Ok(R"({"op":"find","tag":"Player"})")["objects"][0]["position"];
    json rig = FindByName("PetaKamera")["position"];
    EXPECT_NEAR(rig[0].get<double>(), bus[0].get<double>(), 0.5);
    EXPECT_NEAR(rig[2].get<double>(), bus[2].get<double>(), 0.5);
    EXPECT_TRUE(IsActive("Kamera")) << "the map camera draws while the map is shown";
    // City names show on the route map and the GPS; on the minimap's close view a name would
    // be wider than the picture.
    const GameObject* name = GameObject::Find("PetaRute/Penanda/Bandung/Nama");
    ASSERT_TRUE(name);
    const auto draws = [&](const std::string& camera) {
        return ((Get(camera, "Camera", "cullingMask").get<int>() >> name->layer()) & 1) != 0;
    };
    EXPECT_TRUE(draws("Play/PetaKamera/Kamera"));
    EXPECT_TRUE(draws("Play/CameraGPS"));
    EXPECT_FALSE(draws("Play/MinimapKamera"));

    Ok(R"({"op":"click","path":"Play/Canvas/PanelMap/Tujuan"})");
    Ok(R"({"op":"seconds","s":1.05})");
    const json bandung = Get("Play/PetaKamera", "CamMapManager", "tujuanPosition");
    const json marker = Get("Play/PetaRute/Penanda/Bandung", "Transform", "position");
    rig = FindByName("PetaKamera")["position"];
    EXPECT_NEAR(rig[0].get<double>(), marker[0].get<double>(), 1e-3);
    EXPECT_NEAR(rig[2].get<double>(), marker[2].get<double>(), 1e-3);
    EXPECT_EQ(rig, bandung);
    // The wheel over the map zooms it in, and back out.
    const double size = Get("Play/PetaKamera/Kamera", "Camera", "orthographicSize");
    Ok(R"({"op":"scroll","x":500,"y":350,"notches":2})");
    Ok(R"({"op":"frames","n":2})");
    const double closer = Get("Play/PetaKamera/Kamera", "Camera", "orthographicSize");
    EXPECT_LT(closer, size * 0.8);
    Ok(R"({"op":"scroll","x":500,"y":350,"notches":-2})");
    Ok(R"({"op":"frames","n":2})");
    EXPECT_GT(Get("Play/PetaKamera/Kamera", "Camera", "orthographicSize").get<double>(), closer);
    const std::string guide = Get("Play/Canvas/PanelMap/Jarak", "Text", "text");
    EXPECT_EQ(guide.rfind("Sisa ", 0), 0u) << guide;
    Ok(R"({"op":"click","path":"Play/Canvas/PanelMap/Tutup"})");
}

TEST_F(CameraPlay, TheMinimapMarkerTurnsWithTheVehicleWhileTheAutopilotDrives) {
    // "Sisa 4,6 km" as metres.
    const auto left = [&] {
        std::string text = Get("Play/Canvas/Minimap/Jarak", "Text", "text");
        const bool km = text.ends_with(" km");
        std::replace(text.begin(), text.end(), ',', '.');
        return std::stod(text.substr(5)) * (km ? 1000.0 : 1.0);
    };
    const double before = left();
    Ok(R"({"op":"autopilot","on":true})");
    const std::string vehicle = Ok(R"({"op":"find","tag":"Player"})")["objects"][0]["path"];
    std::set<int> headings;
    for (int i = 0; i < 20; ++i) {
        Ok(R"({"op":"seconds","s":1})");
        const double yaw = Get(vehicle, "Transform", "eulerAngles")[1].get<double>();
        const double marker =
            Get("Play/Canvas/Minimap/Penanda/Panah", "Transform", "localEulerAngles")[2].get<double>();
        const double diff = std::fmod(std::fabs(yaw - marker), 360.0);
        EXPECT_LT(std::min(diff, 360.0 - diff), 0.5) << yaw << " vs " << marker;
        headings.insert(int(yaw / 10.0));
    }
    EXPECT_GE(headings.size(), 2u) << "the road turns on the way";
    EXPECT_LT(left(), before - 100.0) << "the guidance counts down as the bus drives";
}

}  // namespace
}  // namespace lintas::testing
