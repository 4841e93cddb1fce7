// Where the autopilot's line comes from: the map's road between two cities, or, in a world
// that is not the map, the streaming trigger that leads on toward the finish.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/route_planner.h"
#include "app/runtime.h"
#include "platform/core/log.h"
#include "worldmap/road_network.h"
#include "worldmap/world_map.h"

namespace lintas {
namespace {

TEST(RoutePlanner, MapRouteRunsFromTheOriginCityToTheDestination) {
    RoutePlanner planner(Runtime::MapFile());
    const RoadPath route = planner.MapRoute("Jakarta", "Bandung");
    ASSERT_FALSE(route.empty());
    // The cities where the world generator puts them (world metres, x east, z north).
    const Vector3 jakarta(-13082.3f, 0.f, 4021.9f), bandung(-10235.4f, 0.f, 1409.8f);
    EXPECT_LT(Vector3::Distance(route.points().front(), jakarta), 300.f);
    EXPECT_LT(Vector3::Distance(route.points().back(), bandung), 300.f);
    // A road, not a straight line: longer than the crow flies, but not absurdly.
    const float direct = Vector3::Distance(jakarta, bandung);
    EXPECT_GT(route.length(), direct);
    EXPECT_LT(route.length(), 2.f * direct);
}

TEST(RoutePlanner, MapRouteIsEmptyForPlacesNotOnTheMap) {
    RoutePlanner planner(Runtime::MapFile());
    EXPECT_TRUE(planner.MapRoute("Atlantis", "Bandung").empty());
    EXPECT_TRUE(planner.MapRoute("Jakarta", "Jakarta").empty());
    LogCapture log;
    RoutePlanner missing("/nonexistent/map.json");
    EXPECT_TRUE(missing.MapRoute("Jakarta", "Bandung").empty());
    EXPECT_TRUE(missing.MapRoute("Jakarta", "Bandung").empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);  // said once, not on every plan
}

TEST(RoutePlanner, MarkerRoutePassesTheTriggerThatLeadsOn) {
    World world;
    auto trigger = [&](const char* name, Vector3 at) {
        GameObject* t = world.CreateGameObject(name);
        t->SetTag("SpawnPoint");
        t->transform().SetPosition(at);
    };
    trigger("Behind", {0.f, 0.f, -60.f});   // back into the terrain just left
    trigger("Aside", {300.f, 0.f, 150.f});  // a side road far off the way
    trigger("Ahead", {5.f, 0.f, 180.f});
    const RoadPath path = RoutePlanner::MarkerRoute(world, {0.f, 0.f, 0.f}, {0.f, 0.f, 400.f});
    ASSERT_EQ(path.points().size(), 3u);
    EXPECT_EQ(path.points()[1], Vector3(5.f, 0.f, 180.f));
    EXPECT_EQ(path.points()[2], Vector3(0.f, 0.f, 400.f));
}

TEST(RoutePlanner, MarkerRouteGoesStraightWhenNoTriggerIsOnTheWay) {
    World world;
    for (Vector3 at : {Vector3(0.f, 0.f, -60.f), Vector3(500.f, 0.f, 200.f)}) {
        GameObject* t = world.CreateGameObject("Trigger");
        t->SetTag("SpawnPoint");
        t->transform().SetPosition(at);
    }
    const RoadPath path = RoutePlanner::MarkerRoute(world, {0.f, 0.f, 0.f}, {0.f, 0.f, 400.f});
    EXPECT_EQ(path.points().size(), 2u);
    EXPECT_FLOAT_EQ(path.length(), 400.f);
}

// The finish stands on the left lane of the destination's first road out, 40 m from the
// centre, facing away. Arriving by another road, the line once ran from the centre straight
// to it, through the lane of the cars coming in the other way and waiting at the junction.
TEST(RoutePlanner, TripLineFollowsTheFinishRoadOutOnItsLeftLane) {
    const worldmap::MapLoadResult loaded = worldmap::LoadWorldMap(Runtime::MapFile());
    ASSERT_TRUE(loaded.map);
    const worldmap::WorldMap& map = *loaded.map;
    const worldmap::RoadNetwork network(map);
    RoutePlanner planner(Runtime::MapFile());
    for (int to : map.Cities()) {
        const auto road = std::find_if(network.roads().begin(), network.roads().end(),
                                       [&](const worldmap::Road& r) { return r.from == to || r.to == to; });
        ASSERT_NE(road, network.roads().end());
        const bool outward = road->from == to;
        const worldmap::Polyline& line = road->line;
        auto lane = [&](double fromCentre) {
            const double s = outward ? fromCentre : line.length() - fromCentre;
            const worldmap::Point2 p = line.PointAt(s);
            const worldmap::Point2 d = line.DirectionAt(s) * (outward ? 1.0 : -1.0);
            return Vector3(static_cast<float>(p.x - d.z * 1.75), 0.f, static_cast<float>(p.z + d.x * 1.75));
        };
        World world;
        GameObject* finish = world.CreateGameObject("Finish");
        finish->SetTag("Finish");
        finish->transform().SetPosition(lane(40.0));
        for (int from : map.Cities()) {
            if (from == to) continue;
            SCOPED_TRACE(map.places[from].name + " to " + map.places[to].name);
            const RoadPath start = planner.MapRoute(map.places[from].name, map.places[to].name);
            bool onMap = false;
            const RoadPath trip = planner.TripLine(world, start.PointAt(0.f), map.places[from].name,
                                                   map.places[to].name, onMap);
            ASSERT_TRUE(onMap);
            // The last 30 m before the finish keep to the outbound lane.
            for (float back = 2.f; back <= 30.f; back += 4.f)
                EXPECT_LT(Vector3::Distance(Flat(trip.PointAt(trip.length() - back)), lane(40.0 - back)), 0.8f)
                    << back << " m before the finish";
        }
    }
}

}  // namespace
}  // namespace lintas
