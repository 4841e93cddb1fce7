// The height function: sea, mountains, roads cut in at a drivable grade, bridges over water.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "map_fixture.h"
#include "worldmap/relief.h"
#include "worldmap/terrain.h"

namespace lintas::worldmap {
namespace {

using testing::JavaMap;

// The tests probe one generated landscape at chosen coordinates, along each road and over a wide
// grid, and hold the heights they get to limits. The suite builds the road network and then the
// terrain once, because the terrain is constructed from the network, and every test reads that
// same pair through the static pointers. No test replaces them, so the tests can run in any order.
struct JavaTerrain : ::testing::Test {
    static void SetUpTestSuite() {
        network = new RoadNetwork(JavaMap());
        terrain = new Terrain(*network);
    }
    static void TearDownTestSuite() {
        // Reverse order of construction: the terrain was built from *network, so it goes while the
        // network still exists.
        delete terrain;
        delete network;
    }
    // The centre given here has to agree with the one the map's positions were projected from, or
    // the coordinates below would land on other ground.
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
    for (size_t r = 0; r < network->roads().size(); ++r) {
        const Polyline& line = network->roads()[r].line;
        const int road = static_cast<int>(r);
        double previous = terrain->RoadHeight(road, 0);
        for (double s = 5; s < line.length(); s += 5) {
            const double h = terrain->RoadHeight(road, s);
            // Neighbouring samples lie 5 apart, so the height difference over 5 is the grade; 1e-6
            // absorbs rounding.
            ASSERT_LE(std::abs(h - previous) / 5, Terrain::kMaxGrade + 1e-6) << network->roads()[r].name << " at " << s;
            // Updated before the bridge check skips ahead. Otherwise the first sample past a deck
            // would be compared with one from before it, and a change over a long span would still
            // be divided by 5.
            previous = h;
            if (terrain->OnBridge(road, s)) continue;  // decks: the bridge test below
            // The ground is expected 0.15 below the road, give or take 0.3: for a road at 10,
            // anything from 9.55 to 10.15 passes.
            ASSERT_NEAR(terrain->Height(line.PointAt(s)), h - 0.15, 0.3) << network->roads()[r].name << " at " << s;
        }
    }
}

// Sampled finer than the road's points, so a deck's first and last segments, which ramp
// between the banks and the deck, are checked too.
TEST_F(JavaTerrain, BridgeDecksClearTheWaterAllTheWayAcross) {
    int wet = 0;
    for (size_t r = 0; r < network->roads().size(); ++r) {
        const Polyline& line = network->roads()[r].line;
        const int road = static_cast<int>(r);
        for (double s = 0.5; s < line.length(); s += 1.0) {
            const Point2 p = line.PointAt(s);
            const double deck = terrain->RoadHeight(road, s);
            // The natural height decides what counts as water, while the finished height is what
            // must stay below the deck.
            if (terrain->NaturalHeight(p) < Terrain::kSeaLevel) {
                ++wet;
                ASSERT_TRUE(terrain->OnBridge(road, s)) << network->roads()[r].name << " runs through water at " << s;
                EXPECT_LT(terrain->Height(p), deck - 1.0) << "the water stays under the deck";
            }
            // Applies to dry samples too, so the parts of a bridge over its banks need the full
            // clearance as well.
            if (terrain->OnBridge(road, s)) {
                ASSERT_GE(deck, Terrain::kSeaLevel + Terrain::kBridgeClearance - 1e-6)
                    << network->roads()[r].name << " at " << s;
            }
        }
    }
    // Without a single wet sample the water checks above would pass having tested nothing.
    EXPECT_GT(wet, 0);
}

// Away from the volcanoes and the rivers, the north's plain lies low and nearly level, while
// the south rises into hills with steep sides.
TEST_F(JavaTerrain, TheNorthIsAFlatCoastalPlainAndTheSouthRollsIntoSteepHills) {
    const WorldMap& map = JavaMap();
    struct Face {
        std::vector<double> heights, slopes;
        // Sorts the caller's vector in place and truncates the rank: for 504 values and q = 0.9,
        // 0.9 * 503 = 452.7 picks index 452. The vector must not be empty, since size() - 1 would
        // wrap around.
        double Percentile(std::vector<double>& v, double q) const {
            std::sort(v.begin(), v.end());
            return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
        }
    } north, south;
    for (double z = -6000; z <= 6000; z += 97) {
        for (double x = -18000; x <= 16000; x += 97) {
            const Point2 p{x, z};
            if (terrain->IsSea(p) || terrain->RiverDistance(p) < 80) continue;
            const double coast = DistanceToOutline(map.land, p);
            if (coast < 400 || coast > 1500) continue;
            bool nearMountain = false;
            // A mountain of radius 1000 rules out points closer than 1300, which keeps its outer
            // slopes out of the samples.
            for (const Mountain& m : map.mountains) nearMountain |= Distance(p, m.position) < m.radius * 1.3;
            if (nearMountain) continue;
            const double southness = Southness(map.land, p);
            // Points from 0.25 to 0.75 belong to neither face, so the transition between them
            // blurs neither set of figures.
            Face* face = southness < 0.25 ? &north : southness > 0.75 ? &south : nullptr;
            if (!face) continue;
            const double h = terrain->NaturalHeight(p);
            face->heights.push_back(h);
            // The steeper of two slopes, each measured over 8 units along one axis: changes of 0.4
            // and -1.6 give 1.6 / 8 = 0.2.
            face->slopes.push_back(std::max(std::abs(terrain->NaturalHeight(p + Point2{8, 0}) - h),
                                            std::abs(terrain->NaturalHeight(p + Point2{0, 8}) - h)) / 8);
        }
    }
    // These stop the test before Percentile can meet an empty vector, and ensure enough samples
    // for the percentiles to mean something.
    ASSERT_GT(north.heights.size(), 500u);
    ASSERT_GT(south.heights.size(), 500u);
    EXPECT_LT(north.Percentile(north.heights, 0.95), 10.0);
    EXPECT_LT(north.Percentile(north.slopes, 0.95), 0.05);
    // The spread between the low and high tenths measures relief, so a high but level plateau
    // would not pass.
    EXPECT_GT(south.Percentile(south.heights, 0.9) - south.Percentile(south.heights, 0.1), 35.0);
    EXPECT_GT(south.Percentile(south.slopes, 0.9), 0.2);
}

TEST_F(JavaTerrain, RoadsThatMeetShareTheirHeightThere) {
    for (size_t a = 0; a < network->roads().size(); ++a) {
        for (size_t b = 0; b < network->roads().size(); ++b) {
            const Road& ra = network->roads()[a];
            const Road& rb = network->roads()[b];
            // Compares the end of one road with the start of another; a road that loops back to
            // its own start is checked against itself.
            if (ra.to != rb.from) continue;
            EXPECT_NEAR(terrain->RoadHeight(static_cast<int>(a), ra.line.length()),
                        terrain->RoadHeight(static_cast<int>(b), 0), 1e-6);
        }
    }
}

}  // namespace
}  // namespace lintas::worldmap
