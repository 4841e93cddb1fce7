// The door controllers' frames.
#include "vehicle/pintu.h"

#include "platform/core/world.h"
#include "vehicle/door_motion.h"
#include "vehicle/pintu_angkot_part.h"

namespace lintas {

namespace {
// A door that is not set gets the identity as its target, which StepDoor can still turn without
// moving anything.
Quaternion RotationOf(const Ref<Transform>& door) {
    return door ? door->localRotation() : Quaternion::identity();
}

constexpr DoorSwing kAngkotFirst{{0.f, 1.f, 0.f}, -90.f};
constexpr DoorSwing kAngkotSecond{{0.f, 1.f, 0.f}, 175.f};
}  // namespace

// The rotation found here becomes the target for the state the flags hold, so with kiri true the
// left door must be standing closed when Start runs.
void Pintu::Start() {
    Rotasi_Pintu_Kiri = RotationOf(PintuKiri);
    Rotasi_Pintu_Kanan = RotationOf(PintuKanan);
    Rotasi_Pintu_Atas = RotationOf(PintuAtas);
    Rotasi_Pintu_Bawah = RotationOf(PintuBawah);
}

void Pintu::Update() {
    // At 60 frames a second this is about 0.033, so each frame covers a thirtieth of the turn
    // still left.
    const float f = 2.f * Time::deltaTime();
    StepDoor(PintuKiri.get(), Rotasi_Pintu_Kiri, kiri, rotateKiri, kSwingKiri, f);
    StepDoor(PintuKanan.get(), Rotasi_Pintu_Kanan, kanan, rotateKanan, kSwingKanan, f);
    StepDoor(PintuAtas.get(), Rotasi_Pintu_Atas, atas, rotateAtas, kSwingAtas, f);
    StepDoor(PintuBawah.get(), Rotasi_Pintu_Bawah, bawah, rotateBawah, kSwingBawah, f);
}

void PintuAngkot::Start() {
    GameObject* player = GameObject::FindWithTag("Player");
    pintuAngkotPart = player ? player->GetComponent<PintuAngkotPart>() : nullptr;
    if (!pintuAngkotPart) return;  // not a minibus: no doors to move
    Pintu1 = pintuAngkotPart->Pintu1;
    Pintu2 = pintuAngkotPart->Pintu2;
    Rotasi_Pintu_Kiri = RotationOf(Pintu1);
    Rotasi_Pintu_Kanan = RotationOf(Pintu2);
}

void PintuAngkot::Update() {
    if (!pintuAngkotPart) return;
    // Both leaves share the pair's state: the second one's step only eases it.
    const bool wasClosed = kiri;
    const float f = 3.f * Time::deltaTime();
    StepDoor(Pintu1.get(), Rotasi_Pintu_Kiri, kiri, rotateKiri, kAngkotFirst, f);
    // The first StepDoor may already have flipped kiri, and passing that on would hide the
    // transition from the second leaf. On opening, kiri is false by now but second is still true,
    // so the 175 degree turn is applied. Its final value matches kiri and can be dropped.
    bool second = wasClosed;
    StepDoor(Pintu2.get(), Rotasi_Pintu_Kanan, second, rotateKiri, kAngkotSecond, f);
}

}  // namespace lintas
