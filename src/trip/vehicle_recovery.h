// VehicleRecovery: the player's way back onto the road. The HUD's tow button and the "Recover" binding (T)
// set the vehicle (tag "Player") upright on the trip's road, facing the route and at rest,
// once it has come to a stand (lying on its side, or stuck); a vehicle still under way is
// left alone. Where the road is comes from a road finder the app installs (it knows the
// route); without one the terrain's nearest teleport anchor serves, as the teleport finds it.
// Placed in the driving scene. Depends on core, input and physics.
#pragma once

#include <functional>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace lintas {

class GameObject;

// The trip road's point nearest `near` and the route's heading there (ground plane).
using RoadFinder = std::function<bool(Vector3 near, Vector3& point, Vector3& heading)>;

class VehicleRecovery final : public Component {
public:
    // Empty to remove.
    static void SetRoadFinder(RoadFinder finder);

    // The button: true when the vehicle was put back.
    bool RecoverVehicle();

    void Update() override;  // the key
};

// Sets `vehicle` upright on the ground below `point`, facing `heading`, at rest, and logs it
// with `why` ("on its side", "stuck", ...). False (nothing moved, logged) with no ground there.
bool PlaceOnRoad(GameObject& vehicle, Vector3 point, Vector3 heading, std::string_view why);

}  // namespace lintas
