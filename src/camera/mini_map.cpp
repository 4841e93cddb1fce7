// MiniMapCam, MiniMap and MapMarker.
#include "camera/mini_map.h"

namespace lintas {

namespace {

// Each component looks up its target once in Start and copies from it in Update, doing nothing
// while there is none. The two that follow the position take x and z but keep their own y.
Vector3 OverTarget(const GameObject& target, const Transform& self) {
    const Vector3 at = target.transform().position();
    return {at.x, self.position().y, at.z};
}

}  // namespace

void MiniMapCam::Start() {
    target = GameObject::FindWithTag("Player");
}

void MiniMapCam::Update() {
    if (target) transform().SetPosition(OverTarget(*target, transform()));
}

void MiniMap::Start() {
    target = GameObject::FindWithTag("Player");
}

void MiniMap::Update() {
    // The heading about y becomes a turn about z: heading 90 gives z 90.
    if (target) transform().SetEulerAngles({0.f, 0.f, target->transform().eulerAngles().y});
}

void MapMarker::Start() {
    target = GameObject::FindWithTag("Player");
}

void MapMarker::Update() {
    if (!target) return;
    transform().SetPositionAndRotation(
        OverTarget(*target, transform()),
        Quaternion::Euler(0.f, target->transform().eulerAngles().y, 0.f));
}

}  // namespace lintas
