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
};

TEST_F(MapDrive, TheAutopilotKeepsToTheRoadOfTheMap) {
    ASSERT_TRUE(
        std::filesystem::exists(Runtime::ContentFolder() / "scenes" / "Terrain2.scene.json"))
        << "the terrain is generated content: build the 'content' target first";
    RoutePlanner planner(Runtime::MapFile());
    const RoadPath route = planner.MapRoute("Jakarta", "Bandung");
    ASSERT_FALSE(route.empty());
    LoadScene("Terrain2");

    // Set down on the road 50 m along it, facing along it.
    const float startAt = 50.f;
    Vector3 start = route.PointAt(startAt);
    RaycastHit ground;
    ASSERT_TRUE(
        Physics::Raycast(start + Vector3(0.f, 1000.f, 0.f), Vector3(0.f, -1.f, 0.f), ground));
    start.y = ground.point.y + 1.f;
    const Vector3 along = route.DirectionAt(startAt);
    const float heading = std::atan2(along.x, along.z) * Mathf::Rad2Deg;
    WriteScene("Bus", json::array({{{"prefab", "FixtureBus"},
                                    {"position", {start.x, start.y, start.z}},
                                    {"rotation", {0.f, heading, 0.f}}}}));
    SceneManager::LoadSceneAsync("Bus", LoadSceneMode::Additive);
    ASSERT_TRUE(
        RunUntil([&] { return !Ok(R"({"op":"find","tag":"Player"})")["objects"].empty(); }, 5.0));
    Ok(R"({"op":"prefsSet","key":"KotaAsal","string":"Jakarta"})");
    Ok(R"({"op":"prefsSet","key":"KotaTujuan","string":"Bandung"})");

    json status = Ok(R"({"op":"autopilot","on":true})")["autopilot"];
    float worstOffset = 0.f;
    for (int i = 0; i < 40; ++i) {
        Ok(R"({"op":"seconds","s":1})");
        const json p = Ok(R"({"op":"find","tag":"Player"})")["objects"][0]["position"];
        float offset = 0.f;
        (void)route.Project(Vector3(p[0].get<float>(), 0.f, p[2].get<float>()), &offset);
        if (i >= 5) worstOffset = std::max(worstOffset, offset);  // after pulling away
    }
    status = Ok(R"({"op":"autopilot","on":true})")["autopilot"];
    EXPECT_EQ(status["source"], "map");
    EXPECT_GT(status["progress"].get<float>(), startAt + 300.f) << status.dump();
    EXPECT_LT(worstOffset, 6.f);
}

}  // namespace
}  // namespace lintas::testing

namespace lintas::testing {
namespace {

// The garage's minibus, driven on the map's road, is knocked onto its side by the test: the
// autopilot sees it, sets it back on the road facing the route, says so, and drives on.
TEST_F(MapDrive, AVehicleOnItsSideIsPutBackOnTheRoadAndDrivesOn) {
    RoutePlanner planner(Runtime::MapFile());
    const RoadPath route = planner.MapRoute("Jakarta", "Bandung");
    ASSERT_FALSE(route.empty());
    LoadScene("Terrain2");
    const float startAt = 50.f;
    Vector3 start = route.PointAt(startAt);
    RaycastHit ground;
    ASSERT_TRUE(
        Physics::Raycast(start + Vector3(0.f, 1000.f, 0.f), Vector3(0.f, -1.f, 0.f), ground));
    start.y = ground.point.y + 0.5f;
    const Vector3 along = route.DirectionAt(startAt);
    const float heading = std::atan2(along.x, along.z) * Mathf::Rad2Deg;
    WriteScene("Bus", json::array({{{"prefab", "PlayerVehicle0"},
                                    {"position", {start.x, start.y, start.z}},
                                    {"rotation", {0.f, heading, 0.f}}}}));
    SceneManager::LoadSceneAsync("Bus", LoadSceneMode::Additive);
    ASSERT_TRUE(
        RunUntil([&] { return !Ok(R"({"op":"find","tag":"Player"})")["objects"].empty(); }, 5.0));
    Ok(R"({"op":"prefsSet","key":"KotaAsal","string":"Jakarta"})");
    Ok(R"({"op":"prefsSet","key":"KotaTujuan","string":"Bandung"})");
    Ok(R"({"op":"autopilot","on":true})");
    Ok(R"({"op":"seconds","s":8})");

    const std::string path = Ok(R"({"op":"find","tag":"Player"})")["objects"][0]["path"];
    const json p = Ok(R"({"op":"find","tag":"Player"})")["objects"][0]["position"];
    Ok(json{{"op", "set"}, {"path", path}, {"component", "Transform"}, {"field", "position"},
            {"value", {p[0], p[1].get<float>() + 1.5f, p[2]}}}.dump());
    Ok(json{{"op", "set"}, {"path", path}, {"component", "Transform"}, {"field", "eulerAngles"},
            {"value", {0.f, heading, 90.f}}}.dump());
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
    const json q = Ok(R"({"op":"find","tag":"Player"})")["objects"][0]["position"];
    float offset = 0.f;
    (void)route.Project(Vector3(q[0].get<float>(), 0.f, q[2].get<float>()), &offset);
    EXPECT_LT(offset, 5.f) << "on the road";
    EXPECT_GT(Ok(R"({"op":"autopilot","on":true})")["autopilot"]["progress"].get<float>(),
              progress + 20.f)
        << "and drives on";
}

}  // namespace
}  // namespace lintas::testing
