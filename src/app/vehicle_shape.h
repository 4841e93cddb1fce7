// VehicleShape: what the autopilot needs of the build of the vehicle it drives — the
// distance between its axles, half its track and its size for the traffic look-ahead. Read
// once per vehicle (walking a vehicle's children every frame cost more than the driving),
// again when the player's vehicle is another one. Depends on core, physics (WheelCollider)
// and traffic (TrafficSense).
#pragma once

#include "platform/core/handle.h"
#include "platform/core/object.h"
#include "traffic/traffic_sense.h"

namespace lintas {

struct VehicleShape {
    float wheelbase = 5.f;  // metres between the front and the rear axle
    float halfTrack = 0.f;  // metres from the centre line out to the widest wheel
    HalfExtents size;       // of its solid body

    [[nodiscard]] static VehicleShape Of(const GameObject& vehicle);
};

class VehicleShapeCache {
public:
    // The shape of `vehicle`, read now when it is not the one read last.
    const VehicleShape& For(GameObject& vehicle);

private:
    Ref<GameObject> vehicle_;
    VehicleShape shape_;
};

}  // namespace lintas
