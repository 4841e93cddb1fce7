// The path table and its curves: renaming copies, skipping objects without a path, and the
// sampling helpers at their ends.
#include "traffic/traffic_path.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace lintas {
namespace {

// The path table is static and outlives a test, so it is emptied on both sides of each one. Names
// left behind would change the numbers handed to the copies here and the sizes counted.
class TrafficPathTest : public ::testing::Test {
protected:
    void SetUp() override { TrafficPath::Paths().clear(); }
    void TearDown() override { TrafficPath::Paths().clear(); }
    // No test passes these objects to AddPath() itself: adding the PathManager is enough to enter
    // them in the table, and a rename has already happened when this returns.
    static GameObject* Path(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<PathManager>();
        return go;
    }
    World world_;
};

TEST_F(TrafficPathTest, ACopyOfATakenNameGetsTheFirstFreeNumber) {
    Path("Jalan");
    Path("Jalan");  // becomes Jalan#1
    LogCapture log;
    GameObject* copy = Path("Jalan(Clone)");
    EXPECT_EQ(copy->name(), "Jalan#2");
    EXPECT_TRUE(log.Contains("Renamed Jalan(Clone) to Jalan#2 because a path with the same name was found."));
    EXPECT_EQ(TrafficPath::Paths().size(), 3u);
}

TEST_F(TrafficPathTest, ObjectsWithoutAPathAreNotRegisteredAndGoneOnesAreCleanedUp) {
    LogCapture log;
    TrafficPath::AddPath(*GameObject::Create("Kosong"));
    EXPECT_TRUE(log.Contains("Called AddPath() but Kosong has no PathManager attached."));
    EXPECT_TRUE(TrafficPath::Paths().empty());

    GameObject* gone = Path("Lama");
    // The table has to drop the entry of a destroyed object without being told. The size is read
    // after the next path registers, so the test does not fix which of the two moments removes it.
    Object::DestroyImmediate(gone);
    Path("Baru");
    EXPECT_EQ(TrafficPath::Paths().size(), 1u);
    EXPECT_TRUE(TrafficPath::Paths().contains("Baru"));
}

TEST(TrafficCurveTest, SamplesEndsAndLengths) {
    const std::vector<Vector3> c{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 5}};
    // The curve runs between the two middle control points and the outer two merely shape it: t =
    // 0 gives c[1] and t = 1 gives c[2]. The z of 5 on the last point would show up here if it
    // leaked into the end.
    EXPECT_EQ(TrafficPath::GetPoint(c, 1.f), Vector3(2, 0, 0)) << "the second-to-last control point";
    EXPECT_EQ(TrafficPath::GetPoint(c, 0.f), Vector3(1, 0, 0));

    const std::vector<Vector3> path{{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
    const std::vector<Vector3> curved = TrafficPath::GetCurved(path);
    ASSERT_EQ(curved.size(), 51u);
    EXPECT_EQ(curved.front(), path.front());
    EXPECT_EQ(curved.back(), path.back());
    // Two legs of 10 make 20. A single point has no leg, so its length is 0 rather than an error.
    EXPECT_FLOAT_EQ(TrafficPath::GetPathLength(path), 20.f);
    EXPECT_FLOAT_EQ(TrafficPath::GetPathLength({{1, 2, 3}}), 0.f);

    const std::vector<Vector3> smooth = TrafficPath::SmoothCurve(path, 0);
    ASSERT_EQ(smooth.size(), 3u);
    EXPECT_EQ(smooth[0], path[0]);
    // Halfway along a quadratic Bezier the weights are 1/4, 1/2 and 1/4, so x = 10/4 = 2.5 and z =
    // 10/2 + 10/4 = 7.5. The corner itself is not on the smoothed path.
    EXPECT_EQ(smooth[1], Vector3(2.5f, 0, 7.5f));  // the Bezier midpoint
    EXPECT_EQ(smooth[2], path[2]);
}

}  // namespace
}  // namespace lintas
