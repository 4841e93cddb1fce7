// A city's sound on the generated map, through the console: the fixture's bus, set down on
// the road out of Jakarta beyond the city's sound volume, is driven back in by the autopilot;
// the city's sound starts as it crosses into the volume, and only then.
#include <gtest/gtest.h>

#include <cmath>

#include "app/route_planner.h"
#include "console_fixture.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_manager.h"

namespace lintas::testing {
namespace {

using nlohmann::json;

constexpr const char* kVolume = "Terrain2/Kota/Jakarta/Suasana";

class CitySoundRun : public ConsoleTest {
protected:
    bool WithFixtureWorld() const override { return false; }
    void SetUp() override {
        ConsoleTest::SetUp();
        std::filesystem::copy_file(Runtime::FixtureWorldFolder() / "FixtureBus.prefab.json",
                                   root_ / "scenes" / "FixtureBus.prefab.json");
    }
    int SoundsPlaying() {
        return Ok(json{{"op", "call"}, {"path", kVolume}, {"component", "AudioSource"},
                       {"method", "oneShotCount"}}.dump())["value"];
    }
    // The volume's half size across, read from the scene.
    float HalfWidth() {
        const json size = Ok(json{{"op", "get"}, {"path", kVolume}, {"component", "BoxCollider"},
                                  {"field", "size"}}.dump())["value"];
        return size[0].get<float>() / 2.f;
    }
};

TEST_F(CitySoundRun, DrivingIntoJakartaPlaysItsSoundOnce) {
    ASSERT_TRUE(std::filesystem::exists(Runtime::ContentFolder() / "scenes" / "Terrain2.scene.json"))
        << "the terrain is generated content: build the 'content' target first";
    LoadScene("Terrain2");
    ASSERT_TRUE(FindByName("Suasana").is_object()) << "Jakarta carries its sound volume";
    const json centre = Ok(json{{"op", "get"}, {"path", "Terrain2/Kota/Jakarta"}, {"component", "Transform"},
                                {"field", "position"}}.dump())["value"];
    const Vector3 city(centre[0].get<float>(), 0.f, centre[2].get<float>());
    const float half = HalfWidth();

    // The first point of the road to Bandung outside the volume, and a little further on.
    RoutePlanner planner(Runtime::MapFile());
    const RoadPath road = planner.MapRoute("Jakarta", "Bandung");
    float outside = 0.f;
    auto inside = [&](Vector3 p) { return std::fabs(p.x - city.x) < half && std::fabs(p.z - city.z) < half; };
    while (outside < road.length() && inside(road.PointAt(outside))) outside += 5.f;
    outside += 40.f;
    Vector3 start = road.PointAt(outside);
    RaycastHit ground;
    ASSERT_TRUE(Physics::Raycast(start + Vector3(0.f, 1000.f, 0.f), Vector3(0.f, -1.f, 0.f), ground))
        << "the point " << outside << " m out is still on Jakarta's terrain";
    start.y = ground.point.y + 1.f;
    const Vector3 back = road.DirectionAt(outside) * -1.f;
    WriteScene("Bus", json::array({{{"prefab", "FixtureBus"},
                                    {"position", {start.x, start.y, start.z}},
                                    {"rotation", {0.f, std::atan2(back.x, back.z) * Mathf::Rad2Deg, 0.f}}}}));
    SceneManager::LoadSceneAsync("Bus", LoadSceneMode::Additive);
    ASSERT_TRUE(RunUntil([&] { return !Ok(R"({"op":"find","tag":"Player"})")["objects"].empty(); }, 5.0));
    Ok(R"({"op":"seconds","s":2})");
    EXPECT_EQ(SoundsPlaying(), 0) << "standing outside";

    // Back toward the city: the trip from Bandung to Jakarta.
    Ok(R"({"op":"prefsSet","key":"KotaAsal","string":"Bandung"})");
    Ok(R"({"op":"prefsSet","key":"KotaTujuan","string":"Jakarta"})");
    Ok(R"({"op":"autopilot","on":true})");
    auto busInside = [&] {
        const json p = Ok(R"({"op":"find","tag":"Player"})")["objects"][0]["position"];
        return inside(Vector3(p[0].get<float>(), 0.f, p[2].get<float>()));
    };
    ASSERT_TRUE(RunUntil([&] { return busInside() || SoundsPlaying() > 0; }, 40.0, 0.1));
    Ok(R"({"op":"seconds","s":0.2})");
    EXPECT_TRUE(busInside());
    EXPECT_EQ(SoundsPlaying(), 1) << "the sound starts on entry";
    Ok(R"({"op":"seconds","s":3})");
    EXPECT_EQ(SoundsPlaying(), 1) << "driving on inside starts no other";
}

}  // namespace
}  // namespace lintas::testing
