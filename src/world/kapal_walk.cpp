// KapalWalk: the ramps on the way and the release at the far side.
#include "world/kapal_walk.h"

#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"

namespace lintas {

void KapalWalk::Start() {
    player = GameObject::FindWithTag("Player");
    playerScene_ = player ? player->scene() : nullptr;
}

void KapalWalk::Hilang() {
    if (!player) return;
    player->transform().SetParent(nullptr, true);
    // Back into its own scene: left in the ferry's, it would go when that terrain unloads.
    if (playerScene_) world().MoveGameObjectToScene(*player, *playerScene_);
    if (auto* body = player->GetComponent<Rigidbody>()) body->SetIsKinematic(false);
}

void KapalWalk::TutupPintu() {
    if (pintuDepan) pintuDepan->Play("Tutup");
}

void KapalWalk::BukaPintuBelakang() {
    if (pintuBelakang) pintuBelakang->Play("Buka");
}

}  // namespace lintas
