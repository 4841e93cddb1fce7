// Waypoint paths and the seat paths.
#include "world/waypoint.h"

#include <algorithm>

#include "platform/core/transform.h"

namespace lintas {

// A list that already has entries is kept as it is. The search starts from the children, so a
// Waypoint on the holder's own object is not collected.
void WaypointsHolder::Awake() {
    if (!waypoints.empty()) return;
    for (Transform* child : transform().children())
        for (Waypoint* w : child->gameObject().GetComponentsInChildren<Waypoint>(true)) AddWaypoint(w);
}

// A null waypoint is still appended and takes up an index; only the colouring skips it.
void WaypointsHolder::AddWaypoint(Waypoint* waypoint) {
    if (colorizeWaypoints && waypoint) waypoint->color = color;
    waypoints.emplace_back(waypoint);
}

Waypoint* WaypointsHolder::CreateWaypoint(Vector3 position, const std::string& name) {
    GameObject* point = GameObject::Create(name, gameObject().scene());
    point->transform().SetParent(&transform(), false);
    // Set after parenting, so that the holder's own transform does not shift the point away from
    // `position`.
    point->transform().SetPosition(position);
    Waypoint* waypoint = point->AddComponent<Waypoint>();
    AddWaypoint(waypoint);
    return waypoint;
}

void WaypointsHolder::Clean() {
    // Later entries move down to close the gaps, so an index a mover already holds is not
    // adjusted.
    std::erase_if(waypoints, [](const Ref<Waypoint>& w) { return !w; });
}

WaypointsHolder* WaypointManager::SeatPath(int seat) const {
    // Listed in seat order, because seat n reads entry n - 1.
    const std::array<const Ref<WaypointsHolder>*, kSeats> seats = {
        &waypoint1, &waypoint2, &waypoint3, &waypoint4, &waypoint5,
        &waypoint6, &waypoint7, &waypoint8, &waypoint9, &waypoint10};
    if (seat < 1 || seat > kSeats) return nullptr;
    return seats[static_cast<size_t>(seat - 1)]->get();
}

}  // namespace lintas
