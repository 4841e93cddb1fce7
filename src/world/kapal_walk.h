// KapalWalk: on a ferry. Its waypoints call TutupPintu() as it leaves (the bow ramp closes
// behind the vehicle), BukaPintuBelakang() as it berths on the far side (the stern ramp
// lowers onto the quay) and Hilang() at the end of the run, which lets the player's vehicle
// go: it leaves the ferry where it stands and is driven by physics again.
// Depends on core, anim (Animator) and physics (Rigidbody).
#pragma once

#include "platform/core/object.h"

namespace lintas {

class Animator;
class Scene;

class KapalWalk final : public Component {
public:
    Ref<GameObject> player;
    Ref<Animator> pintuDepan;     // the bow ramp
    Ref<Animator> pintuBelakang;  // the stern ramp

    void Start() override;
    void Hilang();
    void TutupPintu();
    void BukaPintuBelakang();

private:
    Scene* playerScene_ = nullptr;
};

}  // namespace lintas
