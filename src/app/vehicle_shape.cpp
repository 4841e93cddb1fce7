// Axles are told apart by the wheels' places along the body, so a tag axle counts as the
// rear of the wheelbase the way it does on the road.
#include "app/vehicle_shape.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/wheel_collider.h"

namespace lintas {
namespace {

constexpr float kDefaultWheelbase = 5.f;

}  // namespace

VehicleShape VehicleShape::Of(const GameObject& vehicle) {
    VehicleShape shape;
    float front = -1e9f, back = 1e9f;
    for (WheelCollider* wheel : vehicle.GetComponentsInChildren<WheelCollider>()) {
        const float z =
            vehicle.transform().InverseTransformPoint(wheel->transform().position()).z;
        front = std::max(front, z);
        back = std::min(back, z);
        shape.halfTrack = std::max(shape.halfTrack, std::fabs(wheel->localPosition().x));
    }
    shape.wheelbase = front - back > 0.5f ? front - back : kDefaultWheelbase;
    shape.size = TrafficSense::HalfExtentsOf(vehicle);
    return shape;
}

const VehicleShape& VehicleShapeCache::For(GameObject& vehicle) {
    if (vehicle_.get() != &vehicle) {
        vehicle_ = &vehicle;
        shape_ = VehicleShape::Of(vehicle);
    }
    return shape_;
}

}  // namespace lintas
