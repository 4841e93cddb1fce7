// Traffic in the generated world through the console: on "High" the first terrain's road
// fills within seconds with no car inside another, cars that pop in do so far off and not in
// plain view ahead, and a long autopilot drive keeps the pools and the traffic parts bounded.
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

TEST_F(TrafficRun, ALongDriveKeepsThePoolsAndTheTrafficPartsBounded) {
    StartTrip("Bandung", "Yogyakarta");
    Ok(R"({"op":"autopilot","on":true})");
    const int made = Pool("OutCount") + Pool("IdleCount");
    for (int minute = 0; minute < 20; ++minute) {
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
