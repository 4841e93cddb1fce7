// Lane grids and cursors: which lanes run forward, where the lanes lie beside the path, and
// how a cursor is placed and moved on, looping or not.
#include "traffic/walk_path.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "traffic/move_path.h"

namespace lintas {
namespace {

TEST(WalkPathTest, LaneDirectionsFollowTheGridsDirection) {
    struct Case {
        EnumDir dir;
        const char* lanes;  // lanes 0..3, F forward, B backward
    };
    // JalurKiri sends the even lanes forward and JalurKanan the odd ones. The value cast from 7
    // has no named direction in this table and must fall back to backward in each lane, as Mundur
    // does.
    for (Case c : {Case{EnumDir::Maju, "FFFF"}, Case{EnumDir::Mundur, "BBBB"},
                   Case{EnumDir::JalurKiri, "FBFB"}, Case{EnumDir::JalurKanan, "BFBF"},
                   Case{static_cast<EnumDir>(7), "BBBB"}}) {
        std::string got;
        for (int w = 0; w < 4; ++w) got += WalkPath::LaneRunsForward(c.dir, w) ? 'F' : 'B';
        EXPECT_EQ(got, c.lanes) << static_cast<int>(c.dir);
    }
}

class LaneGridTest : public ::testing::Test {
protected:
    // Builds a fresh grid on its own object. The fields are filled in before DrawCurved() because
    // the lanes are computed from them there; changing one later needs another DrawCurved() call,
    // as the spacing test does. With JalurKiri, lane 0 runs forward and lane 1 backward.
    WalkPath& Grid(int ways, std::vector<Vector3> path, bool loop = false) {
        auto* grid = GameObject::Create("Jalur")->AddComponent<WalkPath>();
        grid->numberOfWays = ways;
        grid->lineSpacing = 3.f;
        grid->loopPath = loop;
        grid->direction = EnumDir::JalurKiri;
        grid->pathPoint = std::move(path);
        grid->DrawCurved(true);
        return *grid;
    }
    World world_;
};

TEST_F(LaneGridTest, LanesLieBesideThePathAlternatingSides) {
    // A straight path north: the side direction points west (-x), to the left of travel.
    WalkPath& odd = Grid(3, {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
    // Three path points give five entries: the real points sit at 1..3, and entries 0 and 4 repeat
    // their neighbours. That is why index 2 below means the middle point, z = 10.
    ASSERT_EQ(odd.getPointsTotal(0), 5);
    EXPECT_EQ(odd.getNextPoint(0, 2), Vector3(0, 0, 10));   // on the path
    EXPECT_EQ(odd.getNextPoint(1, 2), Vector3(3, 0, 10));   // one spacing right
    EXPECT_EQ(odd.getNextPoint(2, 2), Vector3(-3, 0, 10));  // one spacing left
    EXPECT_EQ(odd.getNextPoint(0, 0), odd.getNextPoint(0, 1));
    EXPECT_EQ(odd.getNextPoint(0, 4), odd.getNextPoint(0, 3));

    // With an even count no lane lies on the path itself. Two lanes at spacing 3 sit 1.5 to either
    // side, so they are still one spacing apart, and here lane 0 is the left one.
    WalkPath& even = Grid(2, {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
    EXPECT_EQ(even.getStartPoint(0), Vector3(-1.5f, 0, 0));  // half a spacing left
    EXPECT_EQ(even.getStartPoint(1), Vector3(1.5f, 0, 0));
    EXPECT_EQ(even._forward, (std::vector<bool>{true, false}));
}

TEST_F(LaneGridTest, OddInputIsRaisedOrLeftEmpty) {
    // One point gives no direction to lay lanes along, so the grid stays unbuilt, and asking for
    // that must not fail.
    WalkPath& one = Grid(0, {{0, 0, 0}});
    EXPECT_FALSE(one.built());
    WalkPath& tight = Grid(0, {{0, 0, 0}, {0, 0, 5}});
    // The spacing is spoiled after the first build, so it is the second DrawCurved() that has to
    // raise it to 0.6. The corrected values are written back into the public fields, not just used
    // internally.
    tight.lineSpacing = 0.1f;
    tight.DrawCurved(false);
    EXPECT_EQ(tight.numberOfWays, 1);
    EXPECT_FLOAT_EQ(tight.lineSpacing, 0.6f);
    EXPECT_TRUE(tight.built());
}

TEST_F(LaneGridTest, CursorTargetsAndAdvancesAlongItsLane) {
    // Six real points: entries 1..6, targetPointsTotal 6.
    std::vector<Vector3> path;
    for (int i = 0; i < 6; ++i) path.push_back({0, 0, 10.f * static_cast<float>(i)});
    struct Case {
        bool loop, forward;
        int start;
        int target;
    };
    // Forward aims at the entry after the start, 3 to 4, and on a loop the last entry wraps to 1.
    // Backward on a loop from 0 wraps to the last entry, 6. Backward on an open lane aims at the
    // start entry itself, 3 to 3.
    for (Case c : {Case{true, true, 3, 4}, Case{true, false, 0, 6}, Case{true, true, 6, 1},
                   Case{false, true, 3, 4}, Case{false, false, 3, 3}}) {
        WalkPath& grid = Grid(1, path, c.loop);
        auto* cursor = grid.gameObject().AddComponent<MovePath>();
        // The grid must be set before InitStartPosition(), which reads the point count and the
        // target position from it.
        cursor->walkPath = &grid;
        cursor->InitStartPosition(0, c.start, c.loop, c.forward);
        EXPECT_EQ(cursor->targetPointsTotal, 6);
        EXPECT_EQ(cursor->targetPoint, c.target) << c.loop << c.forward << c.start;
        EXPECT_EQ(cursor->finishPos, grid.getNextPoint(0, c.target));
    }

    WalkPath& open = Grid(1, path);
    auto* back = open.gameObject().AddComponent<MovePath>();
    back->walkPath = &open;
    // Going backward from 2 the first target is 2 itself, then 1, then 0. Entry 0 is still a valid
    // target; it is the step beyond it that returns false.
    back->InitStartPosition(0, 2, false, false);
    ASSERT_TRUE(back->Advance());
    EXPECT_EQ(back->targetPoint, 1);
    ASSERT_TRUE(back->Advance());
    EXPECT_EQ(back->targetPoint, 0);
    EXPECT_FALSE(back->Advance()) << "the end of an open lane ends the trip";

    WalkPath& ring = Grid(1, path, true);
    auto* round = ring.gameObject().AddComponent<MovePath>();
    round->walkPath = &ring;
    // Starting at 4 the first target is 5, then 6, then 0. Advance() wraps to entry 0, whereas
    // InitStartPosition() from entry 6 wraps to 1, so the two must not be assumed to share one
    // rule.
    round->InitStartPosition(0, 4, true, true);
    ASSERT_TRUE(round->Advance());
    EXPECT_EQ(round->targetPoint, 6);
    ASSERT_TRUE(round->Advance());
    EXPECT_EQ(round->targetPoint, 0);
    EXPECT_EQ(round->finishPos, ring.getStartPoint(0));
}

}  // namespace
}  // namespace lintas
