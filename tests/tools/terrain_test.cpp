// The height function: sea, mountains, roads cut in at a drivable grade, bridges over water.
#include <gtest/gtest.h>

#include "map_fixture.h"
#include "worldmap/terrain.h"

namespace lintas::worldmap {
namespace {

using testing::JavaMap;

struct JavaTerrain : ::testing::Test {
    static void SetUpTestSuite() {
        network = new RoadNetwork(JavaMap());
        terrain = new Terrain(*network);
    }
    static void TearDownTestSuite() {
        delete terrain;
        delete network;
    }
    static Point2 At(double lat, double lon) {
        return Projection({-7.3, 110.4}, JavaMap().scale).ToWorld({lat, lon});
    }
    static inline RoadNetwork* network = nullptr;
    static inline Terrain* terrain = nullptr;
};

TEST_F(JavaTerrain, SeaLiesOffTheCoastsAndVolcanoesRiseInland) {
    EXPECT_LT(terrain->Height(At(-5.9, 106.85)), -1.0);   // Java Sea off Jakarta
    EXPECT_LT(terrain->Height(At(-6.75, 110.42)), -1.0);  // off Semarang
    EXPECT_LT(terrain->Height(At(-8.2, 114.5)), -1.0);    // Bali Strait
    EXPECT_TRUE(terrain->IsSea(At(-8.2, 114.5)));
    for (const char* peak : {"Merapi", "Semeru", "Tangkuban Parahu"}) {
        for (const Mountain& m : JavaMap().mountains) {
            if (m.name == peak) {
                EXPECT_GT(terrain->Height(m.position), 150.0) << peak;
            }
        }
    }
    for (int city : JavaMap().Cities()) {
        EXPECT_GT(terrain->Height(JavaMap().places[city].position), 0.5) << JavaMap().places[city].name;
    }
}

TEST_F(JavaTerrain, RoadsKeepADrivableGradeAndTheGroundMeetsThem) {
    int bridges = 0;
    for (size_t r = 0; r < network->roads().size(); ++r) {
        const Polyline& line = network->roads()[r].line;
        const int road = static_cast<int>(r);
        double previous = terrain->RoadHeight(road, 0);
        for (double s = 5; s < line.length(); s += 5) {
            const double h = terrain->RoadHeight(road, s);
            ASSERT_LE(std::abs(h - previous) / 5, Terrain::kMaxGrade + 1e-6) << network->roads()[r].name << " at " << s;
            previous = h;
            const double ground = terrain->Height(line.PointAt(s));
            if (terrain->OnBridge(road, s)) {
                ++bridges;
                EXPECT_GE(h, Terrain::kBridgeClearance - 1e-6);
                EXPECT_LT(ground, h - 1.0);  // water stays under the deck
            } else {
                ASSERT_NEAR(ground, h - 0.15, 0.3) << network->roads()[r].name << " at " << s;
            }
        }
    }
    EXPECT_GT(bridges, 0);
}

TEST_F(JavaTerrain, RoadsThatMeetShareTheirHeightThere) {
    for (size_t a = 0; a < network->roads().size(); ++a) {
        for (size_t b = 0; b < network->roads().size(); ++b) {
            const Road& ra = network->roads()[a];
            const Road& rb = network->roads()[b];
            if (ra.to != rb.from) continue;
            EXPECT_NEAR(terrain->RoadHeight(static_cast<int>(a), ra.line.length()),
                        terrain->RoadHeight(static_cast<int>(b), 0), 1e-6);
        }
    }
}

}  // namespace
}  // namespace lintas::worldmap
