// TrafficSense: what a driver sees ahead. Live traffic cars note where they are once per
// physics step; a driver (a traffic car or the autopilot) asks for the nearest vehicle in
// its lane ahead and turns gaps into the speed at which it can still stop in time.
// Depends on core.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace lintas {

class GameObject;

struct SeenVehicle {
    const void* owner = nullptr;
    Vector3 position;
    Vector3 forward{0.f, 0.f, 1.f};
    float speed = 0.f;       // along forward, m/s
    float halfLength = 2.5f;  // metres from the centre to either end
    float halfWidth = 0.9f;
};

struct HalfExtents {
    float length = 2.5f;
    float width = 0.9f;
};

struct GapAhead {
    float distance = -1.f;  // bumper to bumper, negative when the lane is clear
    float speed = 0.f;      // of that vehicle along our heading
};

class TrafficSense {
public:
    // Braking a traffic driver plans with, m/s².
    static constexpr float kDeceleration = 3.5f;
    // Half the width of a lane: a spawn entry is taken by a vehicle this close across it.
    static constexpr float kLaneHalfWidth = 1.7f;
    // Slower than this a vehicle stands, m/s.
    static constexpr float kMovingSpeed = 1.f;
    // Room kept to the side between two vehicles that pass each other.
    static constexpr float kSideClearance = 0.25f;

    static void Note(const SeenVehicle& vehicle);
    static void Forget(const void* owner);
    static const std::vector<SeenVehicle>& Vehicles();

    // The nearest noted vehicle (other than `self`) ahead of a vehicle of `size` at
    // `position` heading along `forward`, within `range` metres of its front, whose body
    // would meet its own. Oncoming vehicles keep to their own lane: they count only while
    // they stand, and only with `countOncoming` (a driver who may be in the wrong lane).
    [[nodiscard]] static GapAhead NearestAhead(const void* self, Vector3 position, Vector3 forward,
                                               HalfExtents size, float range, bool countOncoming);
    // The same test for one vehicle.
    [[nodiscard]] static GapAhead Ahead(const SeenVehicle& other, Vector3 position, Vector3 forward,
                                        HalfExtents size, float range);
    // True when a noted vehicle stands within `along` metres of `point` along the lane
    // `direction` and within the lane's half width across it.
    [[nodiscard]] static bool Occupied(Vector3 point, Vector3 direction, float along);
    // The fastest speed from which a vehicle still stops `standoff` metres short of a gap
    // that itself moves on at `aheadSpeed`.
    [[nodiscard]] static float SafeSpeed(float gap, float aheadSpeed, float standoff,
                                         float deceleration = kDeceleration);
    // Half the length and width of a vehicle from its solid box colliders.
    [[nodiscard]] static HalfExtents HalfExtentsOf(const GameObject& vehicle);
};

}  // namespace lintas
