// The autopilot's look along its own driving line: what it waits for and what it lets be.
#include <gtest/gtest.h>

#include "app/autopilot_traffic.h"

namespace lintas {
namespace {

// North up to a junction at z = 50, then a right turn onto the road east.
const RoadPath kTurnAtJunction({{0.f, 0.f, 0.f}, {0.f, 0.f, 50.f}, {100.f, 0.f, 50.f}});
constexpr HalfExtents kBus{6.f, 1.25f};
constexpr float kAt = 40.f;  // the bus's arc length: ten metres short of the turn
constexpr float kRange = 60.f;
const Vector3 kNorth(0.f, 0.f, 1.f), kSouth(0.f, 0.f, -1.f), kEast(1.f, 0.f, 0.f), kWest(-1.f, 0.f, 0.f);

SeenVehicle Car(Vector3 at, Vector3 forward, float speed) {
    SeenVehicle car;
    car.owner = &kTurnAtJunction;  // any address but the bus's
    car.position = at;
    car.forward = forward;
    car.speed = speed;
    return car;
}

TEST(AutopilotTraffic, SeesWhatStandsOnItsLineThroughATurnNotStraightAhead) {
    constexpr float kNone = -1.f;
    const struct Case {
        const char* what;
        SeenVehicle car;
        float distance, speed;
    } cases[] = {
        // The junction's deadlock: straight ahead of its bonnet, but not where it turns.
        {"waits at the light on the road straight on", Car({1.75f, 0.f, 65.f}, kSouth, 0.f), kNone, 0.f},
        {"queued on the road it turns into", Car({20.f, 0.f, 50.f}, kEast, 0.f), 21.5f, 0.f},
        {"drives on ahead after the turn", Car({40.f, 0.f, 50.f}, kEast, 10.f), 41.5f, 10.f},
        {"stands the wrong way in its band", Car({30.f, 0.f, 50.f}, kWest, 0.f), 31.5f, 0.f},
        {"turns across it the other way", Car({30.f, 0.f, 50.f}, kWest, 8.f), 31.5f, -8.f},
        {"comes the other way in its own lane", Car({30.f, 0.f, 53.5f}, kWest, 8.f), kNone, 0.f},
        {"stands in the next lane across", Car({30.f, 0.f, 53.5f}, kWest, 0.f), kNone, 0.f},
        {"follows behind", Car({0.f, 0.f, 25.f}, kNorth, 5.f), kNone, 0.f},
        {"is out of range on its line", Car({65.f, 0.f, 50.f}, kEast, 0.f), kNone, 0.f},
    };
    for (const Case& c : cases) {
        const GapAhead gap = NearestVehicleOnLine(&kBus, {c.car}, kTurnAtJunction, kAt, kBus, kRange);
        EXPECT_NEAR(gap.distance, c.distance, 0.3f) << c.what;
        EXPECT_NEAR(gap.speed, c.speed, 0.01f) << c.what;
    }
}

TEST(AutopilotTraffic, TakesTheNearestAndNeverItself) {
    SeenVehicle self = Car({0.f, 0.f, 47.f}, kNorth, 0.f);
    self.owner = &kBus;
    const std::vector<SeenVehicle> seen{Car({40.f, 0.f, 50.f}, kEast, 10.f), self,
                                        Car({20.f, 0.f, 50.f}, kEast, 0.f)};
    EXPECT_NEAR(NearestVehicleOnLine(&kBus, seen, kTurnAtJunction, kAt, kBus, kRange).distance, 21.5f, 0.3f);
    EXPECT_LT(NearestVehicleOnLine(&kBus, seen, RoadPath(), kAt, kBus, kRange).distance, 0.f) << "no line, no band";
}

}  // namespace
}  // namespace lintas
