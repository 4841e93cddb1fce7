// The data a waypoint mover follows: Waypoint (one point, with its wait, roll, arrival and
// departure calls and speed change), WaypointsHolder (an ordered path of them) and
// WaypointManager (the ten seat paths of a vehicle, chosen by a passenger's seat number).
// Depends on core.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace lintas {

class Waypoint final : public Component {
public:
    Color color = Color::white();
    float radius = 0.25f;
    std::string iconName;
    float delay = 0.f;             // seconds to wait after arriving
    float angle = 0.f;             // roll of the mover here, degrees
    std::string callFunction;      // sent to the mover's object on arrival
    std::string callExitFunction;  // sent to the mover's object on departure
    float newMoverSpeed = 0.f;     // the mover's base speed from here on, when > 0
};

class WaypointsHolder final : public Component {
public:
    Color color = Color::white();
    std::vector<Ref<Waypoint>> waypoints;
    bool colorizeWaypoints = false;

    // An empty list is filled with every Waypoint below the holder, in hierarchy order.
    void Awake() override;
    void AddWaypoint(Waypoint* waypoint);
    // A new child object named `name` at `position` carrying a Waypoint, appended.
    Waypoint* CreateWaypoint(Vector3 position, const std::string& name);
    // Drops entries whose point is gone.
    void Clean();
};

class WaypointManager final : public Component {
public:
    Ref<WaypointsHolder> waypoint1, waypoint2, waypoint3, waypoint4, waypoint5;
    Ref<WaypointsHolder> waypoint6, waypoint7, waypoint8, waypoint9, waypoint10;

    static constexpr int kSeats = 10;
    // The path of seat 1..10; null for any other number or an unset seat.
    [[nodiscard]] WaypointsHolder* SeatPath(int seat) const;
};

}  // namespace lintas
