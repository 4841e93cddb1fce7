// SuaraKota: the place's sound on the player's entry.
#include "world/suara_kota.h"

#include "platform/physics/physics_collider.h"
#include "platform/physics/rigidbody.h"

namespace lintas {

namespace {

// The collider itself, or the body it is part of, is the player's vehicle.
bool IsPlayer(const Collider& other) {
    if (other.CompareTag("Player")) return true;
    const auto* shape = dynamic_cast<const PhysicsCollider*>(&other);
    const Rigidbody* body = shape ? shape->attachedRigidbody() : nullptr;
    return body && body->CompareTag("Player");
}

}  // namespace

void SuaraKota::Start() { audioSource = GetComponent<AudioSource>(); }

void SuaraKota::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other)) return;
    // A vehicle of several colliders enters once, with the first of them.
    if (playerPartsInside_++ > 0) return;
    if (audioSource && sound) audioSource->PlayOneShot(sound);
}

void SuaraKota::OnTriggerExit(Collider& other) {
    if (IsPlayer(other) && playerPartsInside_ > 0) --playerPartsInside_;
}

}  // namespace lintas
