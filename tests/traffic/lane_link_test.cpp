// Going on at a lane's end: which lanes follow at junctions of every shape and at the seam of
// two scenes, what the way across looks like, and who gives way to whom on it.
#include "traffic/lane_link.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/world.h"
#include "traffic/junction_traffic.h"
#include "traffic/move_path.h"

namespace lintas {
namespace {

constexpr float kArmInset = 10.f;  // lanes end this far from the junction's centre
constexpr float kArmLength = 100.f;

Vector3 HeadingVector(float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    return {std::sin(r), 0.f, std::cos(r)};
}

// A road leaving the junction at the origin along `heading`, its points running outwards or
// (a road that ends at the junction) inwards; a lane each way, keeping left.
WalkPath& Arm(float heading, bool outwards, Vector3 centre = Vector3::zero()) {
    auto* grid = GameObject::Create("Jalur")->AddComponent<WalkPath>();
    grid->numberOfWays = 2;
    grid->lineSpacing = 3.5f;
    grid->direction = EnumDir::JalurKiri;
    const Vector3 dir = HeadingVector(heading);
    for (float s = kArmInset; s <= kArmLength + 0.1f; s += 30.f) grid->pathPoint.push_back(centre + dir * s);
    if (!outwards) std::reverse(grid->pathPoint.begin(), grid->pathPoint.end());
    grid->DrawCurved(true);
    return *grid;
}

// The lane of an arm that runs into the junction.
int Incoming(const WalkPath& arm) {
    for (int w = 0; w < 2; ++w)
        if (LaneLink::EndOf(arm, w).position.magnitude() < kArmInset + 3.f) return w;
    return -1;
}

float FlatLength(Vector3 v) { return std::hypot(v.x, v.z); }

class LaneLinkTest : public ::testing::Test {
protected:
    World world_;
};

TEST_F(LaneLinkTest, EveryApproachGoesOnToEachOtherArmAndNeverBack) {
    struct Shape {
        const char* name;
        std::vector<float> headings;
        std::vector<bool> outwards;
    };
    const Shape shapes[] = {
        {"straight", {0, 180}, {true, false}},
        {"bent", {0, 160}, {false, false}},
        {"T", {90, 270, 180}, {true, false, true}},
        {"four-way", {0, 90, 180, 270}, {true, false, true, false}},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        std::vector<WalkPath*> arms;
        for (size_t a = 0; a < shape.headings.size(); ++a) arms.push_back(&Arm(shape.headings[a], shape.outwards[a]));
        for (size_t from = 0; from < arms.size(); ++from) {
            const int in = Incoming(*arms[from]);
            ASSERT_GE(in, 0);
            const LaneMouth end = LaneLink::EndOf(*arms[from], in);
            const std::vector<WayOn> ways = LaneLink::WaysOn(*arms[from], in, arms);
            EXPECT_EQ(ways.size(), arms.size() - 1) << "from arm " << from;
            std::vector<bool> reached(arms.size(), false);
            for (const WayOn& way : ways) {
                const auto arm = std::find(arms.begin(), arms.end(), way.lane.get());
                ASSERT_NE(arm, arms.end());
                const size_t to = static_cast<size_t>(arm - arms.begin());
                EXPECT_NE(to, from) << "a U-turn";
                EXPECT_FALSE(reached[to]) << "two ways onto one arm";
                reached[to] = true;
                const LaneMouth start = LaneLink::StartOf(*way.lane, way.w);
                EXPECT_GT(start.position.magnitude(), kArmInset - 1.f) << "onto the lane leaving the junction";
                EXPECT_GT(Vector3::Dot(start.position, start.direction), 0.f) << "it leads away from the centre";
                // The way across runs from the lane's end to the next lane's start in steps
                // of a few metres, and stays inside the junction.
                Vector3 last = end.position;
                for (Vector3 p : way.across) {
                    EXPECT_LT(FlatLength(p - last), 6.f);
                    EXPECT_LT(FlatLength(p), kArmInset + 1.f);
                    last = p;
                }
                EXPECT_LT(FlatLength(start.position - last), 6.f);
                const float turn = std::acos(Mathf::Clamp(Vector3::Dot(end.direction, start.direction), -1.f, 1.f));
                if (turn < 0.05f)
                    EXPECT_EQ(way.speed, LaneLink::kTopSpeed) << "straight on at speed";
                else if (turn < 0.5f)
                    EXPECT_LT(way.speed, LaneLink::kTopSpeed) << "eased through a bend";
                else
                    EXPECT_LT(way.speed, 8.f) << "slowly round a corner";
            }
        }
        for (WalkPath* arm : arms) Object::DestroyImmediate(&arm->gameObject());
    }
}

TEST_F(LaneLinkTest, LeftTurnsAreTheShortOnesInLeftHandTraffic) {
    // Coming north up the south arm: west is a left turn, east a right one across the road.
    std::vector<WalkPath*> arms{&Arm(180, true), &Arm(270, true), &Arm(90, true)};
    const std::vector<WayOn> ways = LaneLink::WaysOn(*arms[0], Incoming(*arms[0]), arms);
    ASSERT_EQ(ways.size(), 2u);
    const WayOn& left = ways[0].lane.get() == arms[1] ? ways[0] : ways[1];
    const WayOn& right = ways[0].lane.get() == arms[1] ? ways[1] : ways[0];
    EXPECT_LT(left.across.size(), right.across.size());
    EXPECT_LT(left.speed, right.speed) << "the tighter corner is taken slower";
    for (Vector3 p : left.across) EXPECT_LT(p.x, 0.f) << "it keeps to the west side";
}

TEST_F(LaneLinkTest, SceneSeamsLinkStraightOnAndNothingFarOrBesideLinks) {
    // One road cut in two at a seam: the lane goes on a few metres further along.
    auto road = [](float z0, float z1) -> WalkPath& {
        auto* grid = GameObject::Create("Jalur")->AddComponent<WalkPath>();
        grid->numberOfWays = 2;
        grid->lineSpacing = 3.5f;
        grid->direction = EnumDir::JalurKiri;
        grid->pathPoint = {{0, 0, z0}, {0, 0, (z0 + z1) / 2}, {0, 0, z1}};
        grid->DrawCurved(true);
        return *grid;
    };
    WalkPath& before = road(0, 200);
    WalkPath& after = road(208, 400);
    WalkPath& far = road(300, 500);
    const std::vector<WalkPath*> lanes{&before, &after, &far};
    const std::vector<WayOn> north = LaneLink::WaysOn(before, 0, lanes);
    ASSERT_EQ(north.size(), 1u);
    EXPECT_EQ(north[0].lane.get(), &after);
    EXPECT_EQ(north[0].w, 0);
    EXPECT_EQ(north[0].speed, LaneLink::kTopSpeed);
    for (Vector3 p : north[0].across) EXPECT_NEAR(p.x, -1.75f, 0.01f);
    const std::vector<WayOn> south = LaneLink::WaysOn(after, 1, lanes);
    ASSERT_EQ(south.size(), 1u);
    EXPECT_EQ(south[0].lane.get(), &before);
    EXPECT_EQ(south[0].w, 1);
    EXPECT_TRUE(LaneLink::WaysOn(far, 0, lanes).empty()) << "the end of the road";
}

// Cursors at the incoming lane ends of a four-way junction with no lights.
class GiveWayTest : public LaneLinkTest {
protected:
    void SetUp() override {
        for (float heading : {0.f, 90.f, 180.f, 270.f}) arms_.push_back(&Arm(heading, true));
    }
    // A car at the end of `from`'s incoming lane, going on to `to`.
    MovePath& Car(size_t from, size_t to) {
        WalkPath& arm = *arms_[from];
        const int in = Incoming(arm);
        GameObject* car = GameObject::Create("Mobil");
        car->transform().SetPosition(LaneLink::EndOf(arm, in).position);
        auto* cursor = car->AddComponent<MovePath>();
        cursor->walkPath = &arm;
        const bool forward = WalkPath::LaneRunsForward(arm.direction, in);
        cursor->InitStartPosition(in, forward ? arm.getPointsTotal(0) - 3 : 1, false, forward);
        EXPECT_TRUE(cursor->AtLaneEnd());
        for (WayOn& way : LaneLink::WaysOn(arm, in, arms_))
            if (way.lane.get() == arms_[to]) cursor->PlanWayOn(std::move(way));
        EXPECT_TRUE(cursor->HasWayOn());
        return *cursor;
    }
    bool ClearFor(const MovePath& car, const SeenVehicle* player = nullptr) {
        const Vector3 at = car.transform().position();
        return JunctionTraffic::Clear(car.PlannedWay(), &car, at, -at.normalized(), {}, player);
    }
    std::vector<WalkPath*> arms_;
};

TEST_F(GiveWayTest, ACarGivesWayToThoseAlreadyAcrossWhoseWayItMeets) {
    // Arms: 0 north, 1 east, 2 south, 3 west. `first` goes across, then `second` asks.
    struct Case {
        const char* what;
        size_t firstFrom, firstTo, secondFrom, secondTo;
        bool clear;
    };
    const Case cases[] = {
        {"straight across the other's straight", 2, 0, 1, 3, false},
        {"a right turn across the oncoming straight", 0, 2, 2, 1, false},
        {"both into the same exit", 2, 3, 1, 3, false},
        {"oncoming straights pass each other", 2, 0, 0, 2, true},
        {"two left turns from opposite arms", 2, 3, 0, 1, true},
        {"following from the same lane end", 2, 0, 2, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MovePath& first = Car(c.firstFrom, c.firstTo);
        MovePath& second = Car(c.secondFrom, c.secondTo);
        EXPECT_TRUE(ClearFor(second)) << "nobody across yet";
        ASSERT_TRUE(first.Advance());
        ASSERT_TRUE(first.Across());
        EXPECT_EQ(ClearFor(second), c.clear);
        // Once the first is on its next lane, the junction is free again.
        while (first.Across()) ASSERT_TRUE(first.Advance());
        EXPECT_TRUE(JunctionTraffic::Crossing().empty());
        EXPECT_TRUE(ClearFor(second));
        Object::DestroyImmediate(&first.gameObject());
        Object::DestroyImmediate(&second.gameObject());
    }
}

TEST_F(GiveWayTest, NobodyGoesAcrossWhileACarStandsAtTheStartOfItsNextLane) {
    MovePath& car = Car(2, 0);  // north across the junction, onto the north arm's lane
    const Vector3 start = car.PlannedWay().points.back();
    struct Case {
        const char* what;
        Vector3 at;
        float speed;
        bool clear;
    };
    const Case cases[] = {
        {"standing at the start", start + Vector3(0, 0, 4), 0.f, false},
        {"standing just before it, still in the junction", start - Vector3(0, 0, 2), 0.f, false},
        {"driving off", start + Vector3(0, 0, 4), 8.f, true},
        {"standing well up the road", start + Vector3(0, 0, 20), 0.f, true},
        {"standing in the other lane", start + Vector3(3.5f, 0, 4), 0.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SeenVehicle queued;
        queued.owner = &c;
        queued.position = c.at;
        queued.speed = c.speed;
        TrafficSense::Note(queued);
        EXPECT_EQ(ClearFor(car), c.clear);
        TrafficSense::Forget(&c);
    }
    SeenVehicle self;
    self.owner = &car;
    self.position = start;
    TrafficSense::Note(self);
    EXPECT_TRUE(ClearFor(car)) << "its own place does not count";
    TrafficSense::Forget(&car);
}

TEST_F(GiveWayTest, TheCarsAcrossAreForgottenWithTheCarAndThePlayerIsGivenWayAhead) {
    MovePath& gone = Car(2, 0);
    ASSERT_TRUE(gone.Advance());
    ASSERT_EQ(JunctionTraffic::Crossing().size(), 1u);
    gone.gameObject().SetActive(false);  // back in its pool
    EXPECT_TRUE(JunctionTraffic::Crossing().empty());

    MovePath& car = Car(2, 0);  // north across the junction
    SeenVehicle bus;
    bus.halfLength = 6.f;
    bus.halfWidth = 1.25f;
    bus.forward = {1, 0, 0};
    bus.position = {0, 0, 0};  // across the middle
    EXPECT_FALSE(ClearFor(car, &bus));
    bus.position = {0, 0, -25};  // right behind the car, on its lane
    bus.forward = {0, 0, 1};
    EXPECT_TRUE(ClearFor(car, &bus));
    bus.position = {1.75f, 0, 20};  // oncoming in the other lane
    bus.forward = {0, 0, -1};
    EXPECT_TRUE(ClearFor(car, &bus));
}

}  // namespace
}  // namespace lintas
