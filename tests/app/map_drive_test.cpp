// The autopilot on the generated map: the fixture's bus set down at the start of the
// Jakarta - Bandung road in the real first terrain, driven along the map's route.
#include <gtest/gtest.h>

#include <fstream>

#include "app/autopilot.h"
#include "app/route_planner.h"
#include "console_fixture.h"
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
