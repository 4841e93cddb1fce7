// The map file, the road graph and the route planner.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "map_fixture.h"
#include "worldmap/road_network.h"

namespace lintas::worldmap {
namespace {

using testing::JavaMap;

// Exercises the map parser on small edited texts, and the road graph and planner on this tiny map
// and on the fixture's Java map. ParseWorldMap gives either a map or an error; a RoadNetwork is
// built from the map, PlanRoute picks steps along its roads, and RouteLine and RoutePlaces turn a
// route into a line or the places it passes. The JavaRoads tests hold the map data itself to
// account: reachability, towns on the way and driving times at a speed of 60.
const char* kMinimalMap = R"({
  "scale": 1, "origin": {"lat": 0, "lon": 0},
  "cities": [{"name": "A", "lat": 0, "lon": 0}, {"name": "B", "lat": 0, "lon": 0.02},
             {"name": "C", "lat": 0.05, "lon": 0.05}],
  "towns": [{"name": "Detour", "lat": 0.02, "lon": 0.01}],
  "roads": [{"name": "direct", "via": ["A", "B"]},
            {"name": "long way", "via": ["A", "Detour", "B"]}],
  "land": [[-1, -1], [-1, 1], [1, 1]],
  "chunks": [{"scene": "Terrain1", "at": "A"}]
})";

// Works on its own copy and changes the first match only. Text that is not found makes replace
// throw, so a case cannot silently test the unedited map.
std::string WithReplaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST(WorldMapFile, RefusesBrokenDescriptionsWithAReason) {
    // Each edit hits one spot. The pair ["A", "B"] occurs only in the road "direct", since the
    // long way has Detour between them, and renaming the town Detour to A clashes with the city A.
    struct Case {
        std::string text;
        std::string mentions;
    } cases[] = {
        {"{ not json", "not valid"},
        {WithReplaced(kMinimalMap, R"(["A", "B"])", R"(["A", "Nowhere"])"), "Nowhere"},
        {WithReplaced(kMinimalMap, R"(["A", "B"])", R"(["A"])"), "direct"},
        {WithReplaced(kMinimalMap, R"("scale": 1)", R"("scale": 0)"), "scale"},
        {WithReplaced(kMinimalMap, R"("Detour", "lat")", R"("A", "lat")"), "twice"},
        {WithReplaced(kMinimalMap, R"("at": "A")", R"("at": "Atlantis")"), "Atlantis"},
    };
    for (const Case& c : cases) {
        const MapLoadResult result = ParseWorldMap(c.text);
        EXPECT_FALSE(result.map) << c.text;
        EXPECT_NE(result.error.find(c.mentions), std::string::npos) << result.error;
    }
    // A file that cannot be read reports failure the same way as bad text, by having no map.
    EXPECT_FALSE(LoadWorldMap("/nonexistent/map.json").map);
}

// The direct road spans 0.02 degrees, while the detour takes two legs of about 0.022 each, roughly
// 0.045 in all. C lies on no road.
TEST(RoutePlanner, TakesTheShorterRoadAndReportsUnreachablePlaces) {
    const MapLoadResult loaded = ParseWorldMap(kMinimalMap);
    ASSERT_TRUE(loaded.map) << loaded.error;
    const RoadNetwork network(*loaded.map);
    const Route route = network.PlanRoute("A", "B");
    ASSERT_EQ(route.steps.size(), 1u);
    // A step holds an index into the network's roads, not the road itself.
    EXPECT_EQ(network.roads()[route.steps[0].road].name, "direct");
    const Route back = network.PlanRoute("B", "A");
    ASSERT_EQ(back.steps.size(), 1u);
    // The road is listed from A to B, so coming back uses the same road with forward false.
    EXPECT_FALSE(back.steps[0].forward);
    // An unconnected place, a trip to where one already is and an unknown name all give an empty
    // route, so callers cannot tell them apart by it.
    EXPECT_TRUE(network.PlanRoute("A", "C").empty());
    EXPECT_TRUE(network.PlanRoute("A", "A").empty());
    EXPECT_TRUE(network.PlanRoute("A", "Atlantis").empty());
}

TEST(RoutePlanner, RouteLineRunsFromOriginToDestination) {
    const RoadNetwork network(JavaMap());
    const Route route = network.PlanRoute("Bandung", "Semarang");
    const Polyline line = network.RouteLine(route);
    const WorldMap& map = JavaMap();
    EXPECT_LT(Distance(line.points.front(), map.places[map.FindPlace("Bandung")].position), 1e-6);
    EXPECT_LT(Distance(line.points.back(), map.places[map.FindPlace("Semarang")].position), 1e-6);
    // The drawn line and the planner must agree on length, or distances along the route would
    // drift from the road.
    EXPECT_NEAR(line.length(), route.length, 1e-6);
    for (size_t i = 1; i < line.points.size(); ++i) {
        // A step joined on the wrong way round or out of order would show up as a jump between
        // neighbouring points.
        ASSERT_LT(Distance(line.points[i - 1], line.points[i]), 2 * RoadNetwork::kSampleSpacing);
    }
}

TEST(JavaRoads, EveryOrderedPairOfCitiesCanBeDrivenBothWaysAlike) {
    const RoadNetwork network(JavaMap());
    const std::vector<int> cities = JavaMap().Cities();
    ASSERT_EQ(cities.size(), 8u);
    // Eight cities make 56 ordered pairs. The values are place indices, which PlanRoute accepts as
    // well as names.
    for (int a : cities) {
        for (int b : cities) {
            if (a == b) continue;
            const Route there = network.PlanRoute(a, b);
            const Route back = network.PlanRoute(b, a);
            ASSERT_FALSE(there.empty()) << a << " -> " << b;
            // Compared with a tolerance because the same stretches may be added up in another
            // order.
            EXPECT_NEAR(there.length, back.length, 1e-6);
        }
    }
}

TEST(JavaRoads, CorridorsPassTheRealTowns) {
    const RoadNetwork network(JavaMap());
    struct Case {
        const char* from;
        const char* to;
        std::vector<std::string> via;
    } cases[] = {
        {"Jakarta", "Bandung", {"Cikampek", "Purwakarta"}},
        {"Jakarta", "Semarang", {"Cirebon", "Tegal", "Pekalongan"}},
        {"Bandung", "Yogyakarta", {"Tasikmalaya", "Kebumen"}},
        {"Semarang", "Surabaya", {"Kudus", "Tuban"}},
        {"Solo", "Surabaya", {"Madiun", "Jombang"}},
        {"Surabaya", "Banyuwangi", {"Probolinggo", "Jember"}},
        {"Malang", "Banyuwangi", {"Lumajang", "Jember"}},
        {"Semarang", "Yogyakarta", {"Magelang"}},
        {"Semarang", "Solo", {"Salatiga"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        // RoutePlaces returns indices into the map's places. The listed towns must appear among
        // them, in no checked order and with others allowed between.
        for (int p : network.RoutePlaces(network.PlanRoute(c.from, c.to))) {
            names.push_back(JavaMap().places[p].name);
        }
        for (const std::string& town : c.via) {
            EXPECT_NE(std::find(names.begin(), names.end(), town), names.end())
                << c.from << " - " << c.to << " misses " << town;
        }
    }
}

TEST(JavaRoads, ScaleMakesTheShortestHopAboutTwoMinutes) {
    const RoadNetwork network(JavaMap());
    // Yogyakarta to Solo is taken as the shortest hop here and proven so by the loop below. The
    // tolerance lets the pair itself pass in both directions.
    const double shortest = network.PlanRoute("Yogyakarta", "Solo").length;
    EXPECT_GT(DrivingSeconds(shortest, 60.0), 100.0);
    EXPECT_LT(DrivingSeconds(shortest, 60.0), 140.0);
    const std::vector<int> cities = JavaMap().Cities();
    for (int a : cities) {
        for (int b : cities) {
            if (a == b) continue;
            EXPECT_GE(network.PlanRoute(a, b).length, shortest - 1e-6);
        }
    }
    // The longest single corridor stays near a quarter of an hour.
    EXPECT_LT(DrivingSeconds(network.PlanRoute("Jakarta", "Semarang").length, 60.0), 16 * 60.0);
}

TEST(JavaRoads, TownsOnTheWayAreTwoToFiveMinutesApartAtMost) {
    // Neighbouring places on a corridor: no stretch of road without a town for over 5 minutes.
    const RoadNetwork network(JavaMap());
    for (const Road& road : network.roads()) {
        for (size_t i = 1; i < road.places.size(); ++i) {
            // Positions are distances along the road, so the difference is the stretch driven
            // between two neighbours.
            const double gap = road.places[i].at - road.places[i - 1].at;
            EXPECT_LT(DrivingSeconds(gap, 60.0), 5 * 60.0) << road.name << " segment " << i;
        }
    }
}

}  // namespace
}  // namespace lintas::worldmap
