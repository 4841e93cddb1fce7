// The autopilot's steering and speed law on lines it is given, and the driving line itself.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "app/autopilot.h"
#include "app/careful_speed.h"
#include "app/road_path.h"
#include "app/stop_service.h"
#include "app/stuck_watch.h"

namespace lintas {
namespace {

const AutopilotTuning kTuning;
constexpr float kWheelbase = 6.f;
constexpr float kMaxSteer = 35.f;

RoadPath StraightNorth(float length = 500.f) {
    return RoadPath({{0.f, 0.f, 0.f}, {0.f, 0.f, length}});
}

TEST(RoadPath, ProjectsPointsAndWalksAlongTheLine) {
    // An L: 100 m north, then 50 m east. Heights play no part.
    RoadPath path({{0.f, 0.f, 0.f}, {0.f, 5.f, 100.f}, {50.f, 0.f, 100.f}});
    EXPECT_FLOAT_EQ(path.length(), 150.f);
    float offset = 0.f;
    EXPECT_NEAR(path.Project({3.f, 40.f, 60.f}, &offset), 60.f, 1e-3f);
    EXPECT_NEAR(offset, 3.f, 1e-3f);
    EXPECT_NEAR(path.Project({20.f, 0.f, 104.f}, &offset), 120.f, 1e-3f);
    EXPECT_NEAR(offset, 4.f, 1e-3f);
    EXPECT_NEAR(path.PointAt(125.f).x, 25.f, 1e-3f);
    EXPECT_NEAR(path.PointAt(1000.f).x, 50.f, 1e-3f);  // clamped to the end
    EXPECT_NEAR(path.DirectionAt(130.f).x, 1.f, 1e-4f);
}

// The grid-searched projection answers exactly as a scan of every segment would, also on a
// line that winds back past itself (a town's loop) and for points far off it.
TEST(RoadPath, ProjectsAsAScanOfEverySegmentWould) {
    std::vector<Vector3> points;
    for (int i = 0; i <= 400; ++i) {
        const float a = i * 0.05f;
        points.push_back({std::cos(a) * (300.f + 2.f * i), 0.f, std::sin(a * 1.7f) * 250.f + 0.7f * i});
    }
    const RoadPath path(points);
    uint32_t seed = 7;
    auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) / 4294967296.f; };
    for (int k = 0; k < 300; ++k) {
        const Vector3 q(next() * 2400.f - 1200.f, 0.f, next() * 1600.f - 800.f);
        float best = 1e30f, bestS = 0.f;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const Vector3 a = points[i], ab = points[i + 1] - a;
            const float t = Mathf::Clamp01(Vector3::Dot(q - a, ab) / ab.sqrMagnitude());
            const float d = (q - (a + ab * t)).sqrMagnitude();
            if (d < best) best = d, bestS = path.Project(points[i]) + t * (path.Project(points[i + 1]) - path.Project(points[i]));
        }
        float offset = 0.f;
        EXPECT_NEAR(path.Project(q, &offset), bestS, 1e-2f) << q.x << ", " << q.z;
        EXPECT_NEAR(offset, std::sqrt(best), 1e-3f);
    }
}

TEST(RoadPath, RepeatedPointsAddNoSegment) {
    RoadPath path({{0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {0.f, 0.f, 10.f}});
    EXPECT_EQ(path.points().size(), 2u);
    EXPECT_FALSE(path.empty());
    EXPECT_TRUE(RoadPath({{1.f, 0.f, 1.f}}).empty());
}

TEST(AutopilotSteer, TurnsTowardTheLineFromEitherSide) {
    struct Case {
        float x;          // lateral place of the vehicle
        float heading;    // degrees about y, 0 = north
        float steerSign;  // expected sign of "Horizontal"
    } cases[] = {
        {0.f, 0.f, 0.f},    // on the line, along it
        {-4.f, 0.f, 1.f},   // left of the line: steer right
        {4.f, 0.f, -1.f},   // right of the line: steer left
        {0.f, 30.f, -1.f},  // on it, pointing off to the right: back left
        {0.f, -30.f, 1.f},
    };
    for (const Case& c : cases) {
        const Vector3 forward = Quaternion::Euler(0.f, c.heading, 0.f) * Vector3(0.f, 0.f, 1.f);
        const DriveCommand d = Autopilot::Steer(StraightNorth(), {c.x, 0.f, 100.f}, forward, 10.f,
                                                kWheelbase, kMaxSteer, kTuning);
        if (c.steerSign == 0.f)
            EXPECT_NEAR(d.steer, 0.f, 1e-4f);
        else
            EXPECT_GT(d.steer * c.steerSign, 0.05f) << c.x << " " << c.heading;
        EXPECT_GE(d.steer, -1.f);
        EXPECT_LE(d.steer, 1.f);
    }
}

TEST(AutopilotSteer, FacingAwayTurnsFullLockTowardTheTarget) {
    // Heading south with the line running north, the target is behind.
    const DriveCommand d = Autopilot::Steer(StraightNorth(), {-2.f, 0.f, 100.f}, {0.f, 0.f, -1.f},
                                            5.f, kWheelbase, kMaxSteer, kTuning);
    EXPECT_FLOAT_EQ(std::fabs(d.steer), 1.f);
}

TEST(AutopilotSteer, HoldsCruiseSpeedAndBrakesForTheCurveAhead) {
    const Vector3 north(0.f, 0.f, 1.f);
    // Slow on a straight: full-ish throttle; at cruise: about nothing; over it: brake.
    EXPECT_GT(
        Autopilot::Steer(StraightNorth(), {0, 0, 10}, north, 2.f, kWheelbase, kMaxSteer, kTuning)
            .pedal,
        0.9f);
    EXPECT_NEAR(Autopilot::Steer(StraightNorth(), {0, 0, 10}, north, kTuning.cruiseSpeed,
                                 kWheelbase, kMaxSteer, kTuning)
                    .pedal,
                0.f, 1e-3f);
    EXPECT_LT(
        Autopilot::Steer(StraightNorth(), {0, 0, 10}, north, 25.f, kWheelbase, kMaxSteer, kTuning)
            .pedal,
        0.f);

    // A right angle 30 m ahead: at cruise speed it brakes.
    RoadPath corner({{0.f, 0.f, 0.f}, {0.f, 0.f, 130.f}, {300.f, 0.f, 130.f}});
    EXPECT_LT(Autopilot::Steer(corner, {0, 0, 100}, north, kTuning.cruiseSpeed, kWheelbase,
                               kMaxSteer, kTuning)
                  .pedal,
              0.f);
}

TEST(AutopilotSteer, StopsAtTheEndOfTheLine) {
    const Vector3 north(0.f, 0.f, 1.f);
    const RoadPath path = StraightNorth(100.f);
    // Rolling inside the stop distance: brake, no hand brake yet.
    DriveCommand d = Autopilot::Steer(path, {0, 0, 99}, north, 6.f, kWheelbase, kMaxSteer, kTuning);
    EXPECT_FLOAT_EQ(d.pedal, -1.f);
    EXPECT_FLOAT_EQ(d.handBrake, 0.f);
    // At a standstill: no pedal (it would reverse) and the hand brake on.
    d = Autopilot::Steer(path, {0, 0, 99}, north, 0.1f, kWheelbase, kMaxSteer, kTuning);
    EXPECT_FLOAT_EQ(d.pedal, 0.f);
    EXPECT_FLOAT_EQ(d.handBrake, 1.f);
    // No line at all: stand still.
    EXPECT_FLOAT_EQ(
        Autopilot::Steer(RoadPath(), {}, north, 0.f, kWheelbase, kMaxSteer, kTuning).handBrake,
        1.f);
}

// The driving line runs half a lane (1.75 m) left of the road's centre, whose shoulder ends
// 5 m out: the side of a vehicle pulled over stays inside that edge, however far out the
// stop's shelter stands.
TEST(StopService, PullsOverOntoTheShoulderNeverPastTheRoadsEdge) {
    constexpr float kEdgeFromLine = 5.f - 1.75f;
    const struct {
        const char* what;
        float stopX, halfWidth, expectedX;
    } cases[] = {
        {"a bus, shelter off the verge", -5.25f, 1.25f, -1.6f},
        {"a minibus pulls further in", -5.25f, 0.9f, -1.95f},
        {"a stop marked on the lane's edge", -1.f, 1.25f, -1.f},
        {"a stop on the right is no reason to swerve", 3.f, 1.25f, 0.f},
    };
    for (const auto& c : cases) {
        const Vector3 aim = PullOverPoint(StraightNorth(), 100.f, {c.stopX, 0.f, 100.f}, c.halfWidth);
        EXPECT_NEAR(aim.x, c.expectedX, 1e-3f) << c.what;
        EXPECT_GT(aim.z, 100.f) << c.what;
        EXPECT_LE(-aim.x + c.halfWidth, kEdgeFromLine) << c.what;
    }
}

TEST(StopService, PassesAStopItIsTooFastToSlowDownFor) {
    const struct {
        float toGo, speed;
        bool serves;
    } cases[] = {
        {140.f, 16.f, true},   // seen at cruise from the look-ahead's reach
        {50.f, 10.f, true},    // already at the pace it pulls in at
        {20.f, 15.5f, false},  // set down by a streaming step just short of it at cruise
        {60.f, 16.f, false},
    };
    for (const auto& c : cases) EXPECT_EQ(CanSlowForStop(c.toGo, c.speed), c.serves) << c.toGo << " m at " << c.speed;
}

TEST(StuckWatch, TellsASideLieAndAStallOnlyOnceTheyHaveLasted) {
    struct Case {
        const char* what;
        Vector3 up;
        float speed, pedal;
        bool holding;
        float seconds;
        Trouble expected;
    } cases[] = {
        {"upright, driving", {0.f, 1.f, 0.f}, 10.f, 0.5f, false, 60.f, Trouble::None},
        {"on its side a moment", {1.f, 0.1f, 0.f}, 0.f, 1.f, false, 1.f, Trouble::None},
        {"on its side", {1.f, 0.1f, 0.f}, 0.f, 1.f, false, 2.1f, Trouble::OnItsSide},
        {"a steep bank, upright enough", {0.7f, 0.7f, 0.f}, 5.f, 1.f, false, 60.f, Trouble::None},
        {"pedal down, not moving", {0.f, 1.f, 0.f}, 0.1f, 1.f, false, 10.1f, Trouble::Stuck},
        {"rolling back against the pedal", {0.f, 1.f, 0.f}, -2.f, 1.f, false, 10.1f, Trouble::Stuck},
        {"held at a stop", {0.f, 1.f, 0.f}, 0.f, 1.f, true, 60.f, Trouble::None},
        {"standing, no pedal", {0.f, 1.f, 0.f}, 0.f, 0.f, false, 60.f, Trouble::None},
    };
    for (const Case& c : cases) {
        StuckWatch watch;
        Trouble seen = Trouble::None;
        for (float t = 0.f; t < c.seconds && seen == Trouble::None; t += 1.f / 60.f)
            seen = watch.Update(1.f / 60.f, c.up, c.speed, c.pedal, c.holding);
        EXPECT_EQ(seen, c.expected) << c.what;
    }
    // Waiting for the traffic ahead: a light's or a crossing's wait is no trouble, a car that
    // never moves on is, unless the vehicle is meant to stand anyway.
    const struct {
        float seconds;
        bool holding;
        Trouble expected;
    } waits[] = {{90.f, false, Trouble::None}, {121.f, false, Trouble::HeldUp}, {300.f, true, Trouble::None}};
    for (const auto& w : waits) {
        StuckWatch watch;
        Trouble seen = Trouble::None;
        for (float t = 0.f; t < w.seconds && seen == Trouble::None; t += 1.f / 60.f)
            seen = watch.Update(1.f / 60.f, {0.f, 1.f, 0.f}, 0.f, 0.f, w.holding, true);
        EXPECT_EQ(seen, w.expected) << w.seconds << " s waiting";
    }
    StuckWatch watch;
    for (int i = 0; i < 590; ++i) (void)watch.Update(1.f / 60.f, {0.f, 1.f, 0.f}, 0.f, 1.f, false);
    (void)watch.Update(1.f / 60.f, {0.f, 1.f, 0.f}, 3.f, 1.f, false);  // moved: starts again
    for (int i = 0; i < 590; ++i)
        EXPECT_EQ(watch.Update(1.f / 60.f, {0.f, 1.f, 0.f}, 0.f, 1.f, false), Trouble::None);
}

TEST(CarefulSpeed, CurvesAheadAreMetAtTheSidewaysLimitBrakingGently) {
    const float lateral = 2.5f, braking = 1.5f;
    EXPECT_EQ(CurveSpeed(StraightNorth(), 0.f, lateral, braking, 200.f), Mathf::Infinity);
    // A right angle at 130 m: read over 20 m it is a bend of about 13 m radius.
    RoadPath corner({{0.f, 0.f, 0.f}, {0.f, 0.f, 130.f}, {300.f, 0.f, 130.f}});
    const float atCorner = CurveSpeed(corner, 125.f, lateral, braking, 200.f);
    EXPECT_NEAR(atCorner, std::sqrt(lateral * 20.f / (0.5f * 3.14159f)), 0.5f);
    const float before = CurveSpeed(corner, 30.f, lateral, braking, 200.f);
    EXPECT_NEAR(before, ApproachSpeed(90.f, atCorner, braking), 1.f) << "brakes in good time";
    EXPECT_GT(CurveSpeed(corner, 125.f, 2.f * lateral, braking, 200.f), atCorner)
        << "a vehicle that holds the road better takes it faster";
    EXPECT_FLOAT_EQ(ApproachSpeed(0.f, 5.f, braking), 5.f);
    EXPECT_FLOAT_EQ(ApproachSpeed(-3.f, 5.f, braking), 5.f);
}

TEST(CarefulSpeed, SteepDescentsAreTakenSlowerClimbsAtCruise) {
    const struct {
        float grade, fraction;
    } cases[] = {{0.07f, 1.f}, {0.f, 1.f}, {-0.03f, 1.f}, {-0.07f, 0.8f}, {-0.3f, 0.6f}};
    for (const auto& c : cases) EXPECT_NEAR(GradeSpeed(c.grade, 16.f), 16.f * c.fraction, 1e-3f);
    EXPECT_FLOAT_EQ(DistanceToNext({100.f, 40.f, 300.f}, 50.f), 50.f);
    EXPECT_LT(DistanceToNext({10.f}, 50.f), 0.f);
}

}  // namespace
}  // namespace lintas
