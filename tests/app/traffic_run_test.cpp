// Traffic in the generated world through the console: on "High" the first terrain's road
// fills within seconds with no car inside another, cars that pop in do so far off and not in
// plain view ahead, a car waits at a town junction's red light and goes on green, and a long
// autopilot drive keeps the pools and the traffic parts bounded.
#include <gtest/gtest.h>

#include <cmath>

#include "console_fixture.h"

namespace lintas::testing {
namespace {

using nlohmann::json;

constexpr const char* kHigh = "Play/Traffic/TrafficHight";

class TrafficRun : public ConsoleTest {
protected:
    bool WithFixtureWorld() const override { return false; }

    void StartTrip(const char* origin, const char* destination) {
        ASSERT_TRUE(std::filesystem::exists(Runtime::ContentFolder() / "scenes" / "Play.scene.json"))
            << "the driving scene is generated content: build the 'content' target first";
        Ok(R"({"op":"load","scene":"Menu"})");
        Ok(R"({"op":"frames","n":10})");
        Ok(json{{"op", "prefsSet"}, {"key", "KotaAsal"}, {"string", origin}}.dump());
        Ok(json{{"op", "prefsSet"}, {"key", "KotaTujuan"}, {"string", destination}}.dump());
        Ok(R"({"op":"prefsSet","key":"Traffic","string":"High"})");
        Ok(R"({"op":"load","scene":"Play"})");
        // The first terrain comes in behind the loading screen, its spawners with it.
        ASSERT_TRUE(RunUntil([&] { return Scenes().size() == 2 && !IsActive("CanvasLoading"); }, 30.0));
    }
    std::vector<Vector3> Positions(const std::string& component) {
        std::vector<Vector3> out;
        const json found = Ok(json{{"op", "find"}, {"component", component}}.dump());
        for (const json& o : found["objects"])
            out.emplace_back(o["position"][0].get<float>(), o["position"][1].get<float>(), o["position"][2].get<float>());
        return out;
    }
    Vector3 Player() { return Positions("VehicleManager").at(0); }
    int Pool(const char* method) {
        return Ok(json{{"op", "call"}, {"path", kHigh}, {"component", "RecyclerManager"}, {"method", method}}.dump())["value"];
    }
};

float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST_F(TrafficRun, HighTrafficFillsTheRoadAndNeverPopsInCloseOrInsideAnother) {
    StartTrip("Jakarta", "Bandung");
    Ok(R"({"op":"seconds","s":3})");
    std::vector<Vector3> cars = Positions("CarAIController");
    ASSERT_GE(cars.size(), 15u) << "the road around the start fills";
    for (size_t a = 0; a < cars.size(); ++a)
        for (size_t b = a + 1; b < cars.size(); ++b) EXPECT_GT(Flat(cars[a], cars[b]), 3.f) << "a car inside another";

    Ok(R"({"op":"autopilot","on":true})");
    int popIns = 0;
    for (int step = 0; step < 60; ++step) {
        Ok(R"({"op":"seconds","s":0.5})");
        const Vector3 player = Player();
        const std::vector<Vector3> now = Positions("CarAIController");
        for (const Vector3& car : now) {
            // Nothing was near this car half a second ago: it has just been handed out.
            bool known = false;
            for (const Vector3& before : cars) known |= Flat(car, before) < 15.f;
            if (known) continue;
            ++popIns;
            EXPECT_GT(Flat(car, player), 250.f) << "a car popped in near the player";
        }
        cars = now;
    }
    EXPECT_GT(popIns, 0) << "the refills hand out cars as the trip goes on";
}

// Semarang's first terrain holds the town's junction, its lights cycling from the load. A car
// coming in on a red approach waits just short of that approach's post and, once the
// approach turns green, drives on into the junction.
TEST_F(TrafficRun, ACarWaitsAtARedLightOfTheTownJunctionAndGoesOnGreen) {
    StartTrip("Semarang", "Solo");
    const json junction = FindByName("Perempatan0");
    ASSERT_TRUE(junction.is_object()) << "the town's junction is in the first terrain";
    const Vector3 centre(junction["position"][0].get<float>(), 0.f, junction["position"][2].get<float>());
    std::vector<Vector3> posts;  // one per approach, its lights on it
    std::vector<float> postReach;
    for (int n = 1; n <= 4; ++n) {
        const json post = FindByName("Tiang" + std::to_string(n));
        posts.emplace_back(post["position"][0].get<float>(), 0.f, post["position"][2].get<float>());
        postReach.push_back(Flat(centre, posts.back()));
    }
    auto approachOf = [&](Vector3 car) {
        int best = 0;
        for (int n = 1; n < 4; ++n)
            if (Flat(car, posts[size_t(n)]) < Flat(car, posts[size_t(best)])) best = n;
        return best + 1;
    };
    auto nearestCar = [&](Vector3 to) {
        float nearest = 1e9f;
        Vector3 at;
        for (const Vector3& car : Positions("CarAIController"))
            if (const float d = Flat(car, to); d < nearest) nearest = d, at = car;
        return std::pair{nearest, at};
    };

    // A car standing for a second right behind a post whose red is lit.
    Vector3 waiting;
    int approach = 0;
    std::vector<Vector3> before = Positions("CarAIController");
    int stood = 0;
    for (int step = 0; step < 120 && !approach; ++step) {
        Ok(R"({"op":"seconds","s":0.25})");
        const std::vector<Vector3> now = Positions("CarAIController");
        bool anyStanding = false;
        for (const Vector3& car : now) {
            const int n = approachOf(car);
            const float reach = Flat(car, centre);
            if (reach < postReach[n - 1] || reach > postReach[n - 1] + 9.f) continue;
            if (!IsActive("Merah" + std::to_string(n))) continue;
            bool still = false;
            for (const Vector3& b : before) still |= Flat(car, b) < 0.05f;
            if (!still) continue;
            anyStanding = true;
            if (++stood >= 4) waiting = car, approach = n;
            break;
        }
        if (!anyStanding) stood = 0;
        before = now;
    }
    ASSERT_NE(approach, 0) << "no car waited at a red light within 30 s";
    const std::string green = "Hijau" + std::to_string(approach);
    EXPECT_GT(Flat(waiting, centre), postReach[approach - 1] + 1.f) << "it waits short of the stop line";

    // It waits as long as the light stays red...
    ASSERT_TRUE(RunUntil([&] {
        EXPECT_LT(nearestCar(waiting).first, 0.3f) << "it moved on at red";
        return IsActive(green);
    }, 40.0, 0.25));
    // ...and drives into the junction on green.
    Vector3 last = waiting;
    const bool wentOn = RunUntil([&] {
        const auto [moved, at] = nearestCar(last);
        if (moved > 4.f) return false;  // lost among the others
        last = at;
        return Flat(at, centre) < Flat(waiting, centre) - 3.f;
    }, 8.0, 0.25);
    EXPECT_TRUE(wentOn) << "it did not drive on at green";
}

// Through the same junction: a car that comes in on one road crosses the junction, no car
// vanishes inside it, and the car drives on along another road.
TEST_F(TrafficRun, ACarCrossesTheTownJunctionAndDrivesOnAlongTheNextRoad) {
    StartTrip("Semarang", "Solo");
    const json junction = FindByName("Perempatan0");
    ASSERT_TRUE(junction.is_object());
    const Vector3 centre(junction["position"][0].get<float>(), 0.f, junction["position"][2].get<float>());
    // The arm a car is on, by the bearing of the nearest post from the centre.
    std::vector<Vector3> posts;
    for (int n = 1; n <= 4; ++n) {
        const json post = FindByName("Tiang" + std::to_string(n));
        posts.emplace_back(post["position"][0].get<float>(), 0.f, post["position"][2].get<float>());
    }
    auto armOf = [&](Vector3 car) {
        const Vector3 d = Vector3(car.x - centre.x, 0.f, car.z - centre.z).normalized();
        size_t best = 0;
        for (size_t n = 1; n < posts.size(); ++n)
            if (Vector3::Dot(d, (posts[n] - centre).normalized()) > Vector3::Dot(d, (posts[best] - centre).normalized()))
                best = n;
        return best;
    };
    auto nearest = [](const std::vector<Vector3>& cars, Vector3 to) {
        std::pair<float, Vector3> best{1e9f, {}};
        for (const Vector3& car : cars)
            if (const float d = Flat(car, to); d < best.first) best = {d, car};
        return best;
    };

    constexpr float kStep = 0.25f, kMatch = 4.f;  // off its pace by less than this in a step
    std::vector<Vector3> before = Positions("CarAIController");
    bool tracking = false, inside = false;
    Vector3 at, pace;  // where it is, and how far it went in the last step
    size_t cameFrom = 0;
    int vanishedInside = 0;
    bool crossed = false;
    for (int step = 0; step < 90 / kStep && !crossed; ++step) {
        Ok(R"({"op":"seconds","s":0.25})");
        const std::vector<Vector3> now = Positions("CarAIController");
        if (tracking) {
            // Looked for where it would be at the pace it went: a car standing in the other
            // lane beside it is not taken for it.
            const auto [missed, to] = nearest(now, at + pace);
            if (missed > kMatch) {
                // Gone: back in its pool. Inside the junction, in view, that is the fault.
                vanishedInside += Flat(at, centre) < 15.f;
                tracking = inside = false;
            } else {
                pace = to - at;
                at = to;
                inside |= Flat(at, centre) < 6.f;
                crossed = inside && Flat(at, centre) > 30.f && armOf(at) != cameFrom;
            }
        }
        if (!tracking) {
            // A car coming in, 10 to 20 m out: the last stretch of its road's lane.
            for (const Vector3& car : now) {
                const float reach = Flat(car, centre);
                const auto [moved, was] = nearest(before, car);
                if (reach > 10.f && reach < 20.f && moved < 6.f && Flat(was, centre) > reach + 0.5f) {
                    tracking = true;
                    at = car;
                    pace = car - was;
                    cameFrom = armOf(car);
                    break;
                }
            }
        }
        before = now;
    }
    ASSERT_TRUE(crossed) << "no car crossed the junction onto another road within 90 s";
    EXPECT_EQ(vanishedInside, 0) << "a car went back to its pool inside the junction";
    // It keeps driving along the new road.
    const Vector3 onNextRoad = at;
    for (int step = 0; step < 8; ++step) {
        Ok(R"({"op":"seconds","s":0.25})");
        const auto [missed, to] = nearest(Positions("CarAIController"), at + pace);
        ASSERT_LT(missed, kMatch) << "it vanished on the next road";
        pace = to - at;
        at = to;
    }
    EXPECT_GT(Flat(at, onNextRoad), 10.f) << "it drives on";
    EXPECT_GT(Flat(at, centre), Flat(onNextRoad, centre)) << "away from the junction";
    EXPECT_EQ(armOf(at), armOf(onNextRoad));
}

// Under the sanitizers a minute of the trip costs minutes of the wall clock: the drive there is
// half as long, still through the trip's first streaming steps and refills.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kLongDriveMinutes = 10;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kLongDriveMinutes = 10;
#else
constexpr int kLongDriveMinutes = 20;
#endif
#else
constexpr int kLongDriveMinutes = 20;
#endif

TEST_F(TrafficRun, ALongDriveKeepsThePoolsAndTheTrafficPartsBounded) {
    StartTrip("Bandung", "Yogyakarta");
    Ok(R"({"op":"autopilot","on":true})");
    const int made = Pool("OutCount") + Pool("IdleCount");
    for (int minute = 0; minute < kLongDriveMinutes; ++minute) {
        Ok(R"({"op":"seconds","s":60})");
        if (Positions("VehicleManager").empty()) break;  // the trip is over
        EXPECT_EQ(Pool("OutCount") + Pool("IdleCount"), made) << "no vehicle made or lost after the start";
        const size_t drivers = Positions("CarAIController").size();
        EXPECT_EQ(Positions("MovePath").size(), drivers) << "every driver with its cursor, no stray one";
        EXPECT_LE(static_cast<int>(drivers), Pool("OutCount"));
    }
}

}  // namespace
}  // namespace lintas
