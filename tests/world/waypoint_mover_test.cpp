// The waypoint mover: what each loop mode visits, waits and departure calls, speed changes,
// the obstacle sweep, seat paths by seat number, and paths it cannot follow.
#include "world/waypoint_mover.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/primitive_colliders.h"
#include "world/world_types.h"

namespace lintas {
namespace {

// Writes down, in order, which point's arrival or departure call reached its object.
class CallLog final : public Component {
public:
    // Nothing clears this list, so it holds the calls since the figure was made, and Arrivals
    // returns the whole of it each time.
    std::vector<std::string> calls;
    void P0() { calls.push_back("0"); }
    void P1() { calls.push_back("1"); }
    void P2() { calls.push_back("2"); }
    void Leave1() { calls.push_back("leave1"); }
};

class WaypointMoverTest : public ::testing::Test {
protected:
    // Waypoints name their calls as text, so a CallLog method can be reached only if it is
    // registered here under that text. A new method needs its own Operation line, or its call goes
    // unanswered.
    static void SetUpTestSuite() {
        RegisterWorldTypes(TypeRegistry::Global());
        TypeRegistry::Global()
            .Register<CallLog>("CallLog")
            .Operation("P0", &CallLog::P0)
            .Operation("P1", &CallLog::P1)
            .Operation("P2", &CallLog::P2)
            .Operation("Leave1", &CallLog::Leave1);
    }

    // Points 3 apart along +z, each calling "P<index>" on arrival.
    WaypointsHolder* Path(int points, float spacing = 3.f) {
        // The holder stays at the origin, so a point's position is the same in the world and under
        // its parent. The holder component comes last because tests read its waypoints straight
        // after this returns, without a world step.
        GameObject* holder = GameObject::Create("Jalur");
        for (int i = 0; i < points; ++i) {
            GameObject* p = GameObject::Create("P" + std::to_string(i));
            p->transform().SetParent(&holder->transform());
            p->transform().SetPosition({0.f, 0.f, spacing * static_cast<float>(i)});
            p->AddComponent<Waypoint>()->callFunction = "P" + std::to_string(i);
        }
        return holder->AddComponent<WaypointsHolder>();
    }
    // log_ is pointed at the newest figure, so with several movers Arrivals speaks for the last
    // one made. The activation distance of 0.5 means a point counts as reached up to half a unit
    // early.
    WaypointMover* Mover(WaypointsHolder* path, LoopType loop, bool enabled = true) {
        GameObject* figure = GameObject::Create("Orang");
        log_ = figure->AddComponent<CallLog>();
        auto* mover = figure->AddComponent<WaypointMover>();
        mover->waypointsHolder = path;
        mover->loopingType = loop;
        mover->waypointActivationDistance = 0.5f;
        mover->SetEnabled(enabled);
        return mover;
    }
    std::string Arrivals(int frames) {
        for (int i = 0; i < frames; ++i) world_.Step();
        std::string out;
        for (const std::string& c : log_->calls) out += c;
        return out;
    }

    static bool Logged(const LogCapture& log, const std::string& part) {
        for (const std::string& line : log.texts())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    // physics_ takes a reference to world_, so world_ has to be declared first. log_ owns nothing:
    // it points into a figure and is no longer usable once that figure is destroyed.
    World world_;
    PhysicsSystem physics_{world_};
    CallLog* log_ = nullptr;
};

TEST_F(WaypointMoverTest, LoopModesVisitThePointsInTheirOrder) {
    struct Case {
        LoopType loop;
        int loops;
        std::string visits;  // arrivals in 12 s at 5 units a second, 3 units apart
        bool finished;
    };
    // A Cycled round is 3 + 3 units out and 6 back, 12 in all, so the 60 units covered in 12 s
    // make five rounds and fifteen arrivals.
    const Case cases[] = {
        {LoopType::Once, 0, "012", true},
        {LoopType::Cycled, 0, "012012012012012", false},
        {LoopType::PingPong, 0, "0122100122100122", false},  // each end is reached twice
        {LoopType::SeveralTimes, 1, "012", true},            // loopNumber starts at 1
        {LoopType::SeveralTimes, 2, "012012", true},
    };
    for (const Case& c : cases) {
        WaypointMover* mover = Mover(Path(3), c.loop);
        mover->numberOfLoops = c.loops;
        const std::string visits = Arrivals(12 * 60);
        // The number tells apart cases of the same mode: the two SeveralTimes runs end in 1 and 2.
        SCOPED_TRACE(static_cast<int>(c.loop) * 10 + c.loops);
        // Modes that never finish may log more than the listed visits, so just the beginning is
        // compared. Finished modes must match in full below.
        EXPECT_EQ(visits.substr(0, c.visits.size()), c.visits);
        if (c.finished) {
            EXPECT_EQ(visits, c.visits);
            EXPECT_EQ(mover->currentWaypoint, -1);
            EXPECT_FALSE(mover->inMove);
        } else {
            EXPECT_TRUE(mover->inMove);
        }
        // The figure goes before the next case makes its own. Mover then points log_ at the new
        // log, so the old one is not read again.
        Object::Destroy(&mover->gameObject());
        world_.Step();
    }
}

TEST_F(WaypointMoverTest, WaitsAtADelayedPointThenMakesItsDepartureCall) {
    WaypointsHolder* path = Path(3);
    Waypoint* middle = path->waypoints[1].get();
    middle->delay = 2.f;
    middle->callExitFunction = "Leave1";
    WaypointMover* mover = Mover(path, LoopType::Once);
    Transform& t = mover->transform();
    while (log_->calls.size() < 2) world_.Step();
    // The arrival frame already steps on towards the next point.
    EXPECT_GT(t.position().z, 3.f - 0.5f);
    // Time and place are taken in the frame of the arrival, after its last small step, so the
    // mover must hold exactly this position during the delay.
    const float arrivedAt = Time::time();
    const Vector3 held = t.position();
    // Stopping at 1.9 s keeps the checks six frames short of the 2 s delay, so rounding cannot
    // bring the departure into this loop.
    while (Time::time() < arrivedAt + 1.9f) {
        world_.Step();
        ASSERT_FALSE(mover->inMove);
        ASSERT_EQ(t.position(), held);
    }
    while (!mover->inMove) world_.Step();
    EXPECT_NEAR(Time::time() - arrivedAt, 2.f, 0.05f);
    EXPECT_EQ(log_->calls.back(), "leave1");
    // The log reads "0", "1", "leave1", "2": the departure call comes once, between the two
    // arrivals.
    EXPECT_EQ(Arrivals(120), "01leave12");
}

TEST_F(WaypointMoverTest, APointsNewSpeedHoldsFromThereOn) {
    WaypointsHolder* path = Path(3, 6.f);
    // The 6 unit spacing leaves enough road after the middle point: at 12 units a second a frame
    // covers 0.2, so the measured frame is far from the end.
    path->waypoints[1]->newMoverSpeed = 12.f;
    WaypointMover* mover = Mover(path, LoopType::Once);
    Transform& t = mover->transform();
    while (log_->calls.size() < 2) world_.Step();
    const float before = t.position().z;
    world_.Step();
    EXPECT_NEAR(t.position().z - before, 12.f / 60.f, 1e-3f);
    // The base speed changes too, not just the current one. Slowing for an obstacle is measured
    // from it and returns to it, as the next test shows.
    EXPECT_FLOAT_EQ(mover->initialMovementSpeed, 12.f);
}

TEST_F(WaypointMoverTest, AnObstacleAheadSlowsOrStopsTheMover) {
    WaypointMover* mover = Mover(Path(2, 30.f), LoopType::Once);
    mover->followingType = FollowType::Facing;
    mover->preventCollisionDistance = 4.f;
    mover->smoothCollisionPreventing = true;
    // The wall is placed only after this step, because the sweep needs the mover to be facing
    // along the path.
    world_.Step();  // starts and faces the far point
    GameObject* wall = GameObject::Create("Tembok");
    wall->AddComponent<BoxCollider>()->SetSize({10.f, 10.f, 1.f});
    const float z = mover->transform().position().z;
    // The sweep's sphere (radius 0.5) meets the wall's near face 2 units on.
    wall->transform().SetPosition({0.f, 0.f, z + 2.f + 0.5f + 0.5f});
    world_.Step();
    // The free way is 2 of the 4 units swept, so half the base speed is expected.
    EXPECT_NEAR(mover->movementSpeed, mover->initialMovementSpeed * 0.5f, 0.1f);
    EXPECT_TRUE(mover->inMove);
    // The mover has advanced, so its position is read again. A gap of 0.8 is a fifth of the sweep,
    // but at this range the mover stops and does not creep on at a fifth of its speed.
    wall->transform().SetPosition({0.f, 0.f, mover->transform().position().z + 0.5f + 0.5f + 0.8f});
    world_.Step();
    EXPECT_FALSE(mover->inMove);
    Object::Destroy(wall);
    world_.Step();
    world_.Step();
    EXPECT_TRUE(mover->inMove);
    // The speed returns to the full base value, not to the halved one that was in force before the
    // stop.
    EXPECT_FLOAT_EQ(mover->movementSpeed, mover->initialMovementSpeed);
}

TEST_F(WaypointMoverTest, PassengersTakeTheSeatPathOfTheirSeatNumber) {
    GameObject* seats = GameObject::Create("Kursi");
    seats->SetTag("Waypoint");
    // The movers are given no reference to this manager and have to find it in the world
    // themselves.
    auto* manager = seats->AddComponent<WaypointManager>();
    WaypointsHolder* third = Path(2);
    manager->waypoint3 = third;
    WaypointsHolder* own = Path(2);
    LogCapture log;
    struct Case {
        int seat;
        WaypointsHolder* configured;
        WaypointsHolder* taken;
        bool moves;
    };
    // Seat 3 takes waypoint3 from the manager. Seat 11 keeps the path it was configured with, and
    // stands still when it has none. Seat 4 stands still because its place in the manager was left
    // unset.
    for (const Case& c : {Case{3, nullptr, third, true}, Case{11, own, own, true}, Case{11, nullptr, nullptr, false},
                          Case{4, nullptr, nullptr, false}}) {
        WaypointMover* mover = Mover(c.configured, LoopType::Once);
        mover->penumpang = true;
        mover->tempatDuduk = c.seat;
        world_.Step();
        world_.Step();
        SCOPED_TRACE(c.seat);
        EXPECT_EQ(mover->waypointsHolder.get(), c.taken);
        EXPECT_EQ(mover->inMove, c.moves);
    }
    EXPECT_TRUE(log.Contains("No WaypointsHolder attached to Orang"));
    EXPECT_TRUE(Logged(log, "Seat 4 has no seat path"));
}

TEST_F(WaypointMoverTest, BadPathsAndUnansweredCallsAreWarnedOnceAndSkipped) {
    LogCapture log;
    WaypointMover* lonely = Mover(Path(1), LoopType::Cycled);
    world_.Step();
    world_.Step();
    EXPECT_FALSE(lonely->inMove);
    EXPECT_TRUE(Logged(log, "fewer than two waypoints"));

    WaypointsHolder* path = Path(2);
    // CallLog has no such operation, so this point's call finds no one to answer it.
    path->waypoints[0]->callFunction = "Terbang";
    Mover(path, LoopType::PingPong);
    // Five seconds cover about 25 units on a path 3 long, so the mover is back at the first point
    // about every 6 units, and still one warning is allowed.
    Arrivals(5 * 60);  // the first point is met several times
    int warnings = 0;
    for (const std::string& line : log.texts()) warnings += line.find("\"Terbang\"") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(WaypointMoverTest, StartsOnlyWhenFirstEnabled) {
    WaypointMover* mover = Mover(Path(2), LoopType::Once, false);
    Arrivals(60);
    // The figure stands on the first point, so a disabled mover that merely checked for arrivals
    // would already have logged "0".
    EXPECT_TRUE(log_->calls.empty());
    EXPECT_EQ(mover->transform().position(), Vector3::zero());
    mover->SetEnabled(true);
    EXPECT_EQ(Arrivals(120), "01");
}

}  // namespace
}  // namespace lintas
