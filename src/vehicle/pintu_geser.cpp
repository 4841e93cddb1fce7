// The sliding leaf.
#include "vehicle/pintu_geser.h"

#include <algorithm>

namespace lintas {

void PintuGeser::Start() { closed_ = transform().localRotation(); }

void PintuGeser::LateUpdate() {
    if (!Daun) return;
    const Quaternion turn = Quaternion::Inverse(closed_) * transform().localRotation();
    const float t = Mathf::Clamp01(Quaternion::Angle(closed_, transform().localRotation()) / sudutPenuh);
    const Quaternion undo = Quaternion::Inverse(turn);
    // Out from the body over the first third of the travel, then back along it.
    const Vector3 offset{keluar * std::min(1.f, t * 3.f), 0.f, -geser * t};
    Daun->SetLocalPositionAndRotation(undo * offset, undo);
}

}  // namespace lintas
