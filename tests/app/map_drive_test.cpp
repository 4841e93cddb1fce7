// The autopilot on the generated map: the fixture's bus set down at the start of the
// Jakarta - Bandung road in the real first terrain, driven along the map's route; the
// garage's minibus tipped over there and put back on the road.
#include <gtest/gtest.h>

#include <fstream>

#include "app/autopilot.h"
#include "app/route_planner.h"
#include "console_fixture.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_manager.h"

namespace lintas::testing {
namespace {

using nlohmann::json;

// The generated terrain, with only the fixture's bus taken from the fixture world.
class MapDrive : public ConsoleTest {
protected:
    bool WithFixtureWorld() const override { return false; }
    void SetUp() override {
        ConsoleTest::SetUp();
        std::filesystem::copy_file(Runtime::FixtureWorldFolder() / "FixtureBus.prefab.json",
                                   root_ / "scenes" / "FixtureBus.prefab.json");
    }

    // The Jakarta - Bandung road planned on the map, and `prefab` set down on it in the real
    // first terrain `startAt` m along, `lift` m above the ground, facing along it; the trip's
    // cities stored.
    void SetDownOnTheRoad(const std::string& prefab, float startAt, float lift) {
        RoutePlanner planner(Runtime::MapFile());
        route_ = planner.MapRoute("Jakarta", "Bandung");
        ASSERT_FALSE(route_.empty());
        LoadScene("Terrain2");
        Vector3 start = route_.PointAt(startAt);
        RaycastHit ground;
        ASSERT_TRUE(
            Physics::Raycast(start + Vector3(0.f, 1000.f, 0.f), Vector3(0.f, -1.f, 0.f), ground));
        start.y = ground.point.y + lift;
        const Vector3 along = route_.DirectionAt(startAt);
        heading_ = std::atan2(along.x, along.z) * Mathf::Rad2Deg;
        WriteScene("Bus", json::array({{{"prefab", prefab},
                                        {"position", {start.x, start.y, start.z}},
                                        {"rotation", {0.f, heading_, 0.f}}}}));
        SceneManager::LoadSceneAsync("Bus", LoadSceneMode::Additive);
        ASSERT_TRUE(RunUntil(
            [&] { return !Ok(R"({"op":"find","tag":"Player"})")["objects"].empty(); }, 5.0));
        Ok(R"({"op":"prefsSet","key":"KotaAsal","string":"Jakarta"})");
        Ok(R"({"op":"prefsSet","key":"KotaTujuan","string":"Bandung"})");
    }

    // How far the player's vehicle stands beside the planned road, m.
    float OffTheRoad() {
        const json p = Ok(R"({"op":"find","tag":"Player"})")["objects"][0]["position"];
        float offset = 0.f;
        (void)route_.Project(Vector3(p[0].get<float>(), 0.f, p[2].get<float>()), &offset);
        return offset;
    }

    RoadPath route_;
    float heading_ = 0.f;
};

TEST_F(MapDrive, TheAutopilotKeepsToTheRoadOfTheMap) {
    ASSERT_TRUE(
        std::filesystem::exists(Runtime::ContentFolder() / "scenes" / "Terrain2.scene.json"))
        << "the terrain is generated content: build the 'content' target first";
    const float startAt = 50.f;
    ASSERT_NO_FATAL_FAILURE(SetDownOnTheRoad("FixtureBus", startAt, 1.f));

    json status = Ok(R"({"op":"autopilot","on":true})")["autopilot"];
    float worstOffset = 0.f;
    for (int i = 0; i < 40; ++i) {
        Ok(R"({"op":"seconds","s":1})");
        const float offset = OffTheRoad();
        if (i >= 5) worstOffset = std::max(worstOffset, offset);  // after pulling away
    }
    status = Ok(R"({"op":"autopilot","on":true})")["autopilot"];
    EXPECT_EQ(status["source"], "map");
    EXPECT_GT(status["progress"].get<float>(), startAt + 300.f) << status.dump();
    EXPECT_LT(worstOffset, 6.f);
}

// The garage's minibus, driven on the map's road, is knocked onto its side by the test: the
// autopilot sees it, sets it back on the road facing the route, says so, and drives on.
TEST_F(MapDrive, AVehicleOnItsSideIsPutBackOnTheRoadAndDrivesOn) {
    ASSERT_NO_FATAL_FAILURE(SetDownOnTheRoad("PlayerVehicle0", 50.f, 0.5f));
    Ok(R"({"op":"autopilot","on":true})");
    Ok(R"({"op":"seconds","s":8})");

    const std::string path = Ok(R"({"op":"find","tag":"Player"})")["objects"][0]["path"];
    const json p = Ok(R"({"op":"find","tag":"Player"})")["objects"][0]["position"];
    Ok(json{{"op", "set"}, {"path", path}, {"component", "Transform"}, {"field", "position"},
            {"value", {p[0], p[1].get<float>() + 1.5f, p[2]}}}.dump());
    Ok(json{{"op", "set"}, {"path", path}, {"component", "Transform"}, {"field", "eulerAngles"},
            {"value", {0.f, heading_, 90.f}}}.dump());
    LogCapture log;
    Ok(R"({"op":"seconds","s":4})");

    bool told = false;
    for (const LogLine& line : log.lines())
        told |= line.text.find("on its side") != std::string::npos &&
                line.text.find("put back on the road") != std::string::npos;
    EXPECT_TRUE(told) << "the recovery is logged";
    const json status = Ok(R"({"op":"autopilot","on":true})")["autopilot"];
    EXPECT_EQ(status["recoveries"], 1);
    const float progress = status["progress"];
    Ok(R"({"op":"seconds","s":6})");
    EXPECT_LT(OffTheRoad(), 5.f) << "on the road";
    EXPECT_GT(Ok(R"({"op":"autopilot","on":true})")["autopilot"]["progress"].get<float>(),
              progress + 20.f)
        << "and drives on";
}

}  // namespace
}  // namespace lintas::testing
