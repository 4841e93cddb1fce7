// KapalWalk: the release at the far side.
#include "world/kapal_walk.h"

#include "platform/physics/rigidbody.h"

namespace lintas {

void KapalWalk::Start() {
    player = GameObject::FindWithTag("Player");
}

void KapalWalk::Hilang() {
    if (!player) return;
    player->transform().SetParent(nullptr, true);
    if (auto* body = player->GetComponent<Rigidbody>()) body->SetIsKinematic(false);
}

}  // namespace lintas
