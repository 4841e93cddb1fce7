// Terrain chunks and the streaming triggers at their edges.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "map_fixture.h"
#include "worldmap/chunk_layout.h"

namespace lintas::worldmap {
namespace {

using testing::JavaMap;

// Checks the chunk layout built from the Java map: which scene a city lies in, where triggers
// stand along the roads, and whether planned routes can be followed from trigger to trigger. The
// network and the layout are built once for the suite and shared through static pointers, so a
// test that changed them would affect the others. Triggers are stored in consecutive pairs, one
// for each direction over an edge.
struct JavaChunks : ::testing::Test {
    static void SetUpTestSuite() {
        network = new RoadNetwork(JavaMap());
        layout = new ChunkLayout(*network);
    }
    static void TearDownTestSuite() {
        delete layout;
        delete network;
    }
    static std::string SceneAt(const std::string& city) {
        // The city must be one that FindPlace knows, since its result is used directly as an
        // index. A negative chunk becomes an empty string, so the comparison fails instead of
        // indexing with -1.
        const int c = layout->ChunkAt(JavaMap().places[JavaMap().FindPlace(city)].position);
        return c < 0 ? "" : layout->chunks()[c].scene;
    }
    static inline RoadNetwork* network = nullptr;
    static inline ChunkLayout* layout = nullptr;
};

TEST_F(JavaChunks, OriginsStartInTheirFirstTerrainScene) {
    const std::map<std::string, std::string> first = {
        {"Jakarta", "Terrain2"},   {"Bandung", "Terrain11"},  {"Semarang", "Terrain5"},
        {"Solo", "Terrain13"},     {"Yogyakarta", "Terrain13"}, {"Surabaya", "Terrain7"},
        {"Malang", "Terrain15"},   {"Banyuwangi", "Terrain16"},
    };
    for (const auto& [city, scene] : first) EXPECT_EQ(SceneAt(city), scene) << city;
}

TEST_F(JavaChunks, EveryEdgeHasATriggerPairWithPlacementBeyondTheReturnTrigger) {
    ASSERT_FALSE(layout->crossings().empty());
    ASSERT_EQ(layout->triggers().size(), 2 * layout->crossings().size());
    for (size_t i = 0; i < layout->triggers().size(); i += 2) {
        for (int side = 0; side < 2; ++side) {
            const StreamingTrigger& t = layout->triggers()[i + side];
            // i is even, so side 0 compares trigger i with i + 1, and side 1 compares them the
            // other way round.
            const StreamingTrigger& back = layout->triggers()[i + 1 - side];
            EXPECT_EQ(layout->ChunkAt(t.triggerPosition), t.chunk);
            EXPECT_EQ(layout->ChunkAt(t.placePosition), t.nextChunk);
            EXPECT_EQ(back.chunk, t.nextChunk);
            EXPECT_EQ(back.nextChunk, t.chunk);
            // Placed past the other side's trigger, moving away from it: no ping-pong.
            const double beyond = side == 0 ? t.placeAt - back.triggerAt : back.triggerAt - t.placeAt;
            // Side 0 drives toward growing distances along the road, side 1 toward falling ones.
            // With the return trigger at 480 and the placement at 520, side 0 gets 40 and passes.
            EXPECT_GT(beyond, 30.0);
        }
    }
}

// An edge near a road's end would put the placement point beyond it past the end, onto the
// way back (Surabaya - Sidoarjo once had an edge 29 m before the town).
TEST_F(JavaChunks, EdgesKeepClearOfEachOtherAndOfTheRoadsEnds) {
    const WorldMap& map = JavaMap();
    std::map<int, std::vector<double>> edgesOfRoad;
    for (const ChunkCrossing& c : layout->crossings()) edgesOfRoad[c.road].push_back(c.at);
    for (auto& [r, edges] : edgesOfRoad) {
        const Road& road = network->roads()[r];
        // Sorting puts the edges nearest the road's ends at front and back and makes neighbours
        // adjacent. A road gets an entry only with its first crossing, so the list is never empty.
        std::sort(edges.begin(), edges.end());
        // The clear run needed depends on whether that end is a city; the checks below allow 10
        // less.
        auto endRun = [&](int place) {
            return map.places[place].isCity ? ChunkLayout::kMinRun : ChunkLayout::kEndRun;
        };
        EXPECT_GE(edges.front(), endRun(road.from) - 10.0) << road.name;
        EXPECT_GE(road.line.length() - edges.back(), endRun(road.to) - 10.0) << road.name;
        for (size_t i = 1; i < edges.size(); ++i)
            EXPECT_GE(edges[i] - edges[i - 1], ChunkLayout::kMinRun - 10.0) << road.name;
    }
}

TEST_F(JavaChunks, PlacementFacesTheWayTheVehicleWasDriving) {
    for (const StreamingTrigger& t : layout->triggers()) {
        const Point2 travel = Normalized(t.placePosition - t.triggerPosition);
        const double rad = t.heading * 3.14159265358979323846 / 180.0;
        // Heading 0 points along the second axis and 90 along the first, hence sine before cosine.
        // A dot product above 0.9 allows about 26 degrees between heading and travel.
        EXPECT_GT(Dot(travel, {std::sin(rad), std::cos(rad)}), 0.9);
    }
}

TEST_F(JavaChunks, EveryRouteIsAChainOfTriggersFromTheOriginScene) {
    const std::vector<int> cities = JavaMap().Cities();
    for (int a : cities) {
        for (int b : cities) {
            if (a == b) continue;
            const Route route = network->PlanRoute(a, b);
            const std::vector<int> chunks = layout->RouteChunks(route);
            ASSERT_FALSE(chunks.empty());
            EXPECT_EQ(layout->chunks()[chunks.front()].scene, SceneAt(JavaMap().places[a].name));
            for (size_t k = 1; k < chunks.size(); ++k) {
                // Consecutive chunks need a trigger leading from one to the next in that
                // direction. The outer loops take each pair of cities both ways, so return trips
                // are checked too.
                bool linked = false;
                for (const StreamingTrigger& t : layout->triggers()) {
                    linked |= t.chunk == chunks[k - 1] && t.nextChunk == chunks[k];
                }
                EXPECT_TRUE(linked) << JavaMap().places[a].name << " - " << JavaMap().places[b].name
                                    << " step " << k;
            }
        }
    }
    EXPECT_GE(layout->RouteChunks(network->PlanRoute("Jakarta", "Bandung")).size(), 3u);
}

TEST_F(JavaChunks, EachSceneIsOneOfTheSeedsAndHoldsTiles) {
    EXPECT_EQ(layout->chunks().size(), JavaMap().chunks.size());
    for (const Chunk& chunk : layout->chunks()) {
        EXPECT_FALSE(chunk.tiles.empty()) << chunk.scene;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(chunk.scene.rfind("Terrain", 0), 0u);
    }
}

}  // namespace
}  // namespace lintas::worldmap
