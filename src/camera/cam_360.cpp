// Cam360.
#include "camera/cam_360.h"

namespace lintas {

void Cam360::Start() {
    target = GameObject::FindWithTag("Player");
    heightAbove_ = transform().position().y;
}

void Cam360::Update() {
    if (!target) return;
    const Vector3 at = target->transform().position();
    // With the vehicle at (10, 3, 40) and heightAbove_ 6, the camera goes to (10, 9, 35).
    transform().SetPosition({at.x, at.y + heightAbove_, at.z - kBehind});
}

}  // namespace lintas
