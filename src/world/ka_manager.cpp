// KAManager: barriers down between the two volumes of a crossing.
#include "world/ka_manager.h"

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/transform.h"

namespace lintas {

namespace {
// Both strings serve twice: as the tag of a trigger volume and as the name of the animator state
// the barriers play. Renaming one means changing the scene's tags and the animator states
// together.
constexpr const char* kCloseTag = "KAclose";
constexpr const char* kOpenTag = "KAopen";

GameObject* ChildObject(const GameObject* parent, int index) {
    Transform* child = parent ? parent->transform().GetChild(index) : nullptr;
    return child ? &child->gameObject() : nullptr;
}

Animator* AnimatorOf(const Ref<GameObject>& object) {
    return object ? object->GetComponent<Animator>() : nullptr;
}

void PlayOn(const Ref<Animator>& animator, const char* state) {
    if (animator) animator->Play(state);
}
}  // namespace

void KAManager::OnTriggerEnter(Collider& other) {
    if (Maju) {
        // Only this branch looks the crossing up. The way back, in the else branch, works on the
        // parts remembered from the last lookup.
        if (other.CompareTag(kCloseTag)) {
            LookUpCrossing(other.gameObject());
            CloseBarriers();
        }
        if (other.CompareTag(kOpenTag)) OpenBarriers();
    } else {
        if (other.CompareTag(kOpenTag)) CloseBarriers();
        if (other.CompareTag(kCloseTag)) OpenBarriers();
    }
}

void KAManager::OnTriggerExit(Collider& other) {
    // The volume left last sets the direction: after leaving KAopen, entering KAopen again closes
    // the barriers and entering KAclose opens them.
    if (other.CompareTag(kCloseTag)) Maju = true;
    if (other.CompareTag(kOpenTag)) Maju = false;
}

void KAManager::LookUpCrossing(GameObject& closingVolume) {
    // A closing volume at the scene root has no parent, so every part below becomes null and
    // CloseBarriers() then does nothing.
    Transform* parent = closingVolume.transform().parent();
    Parent = parent ? &parent->gameObject() : nullptr;
    Tanda = &closingVolume;
    // Parts are found by position, so reordering the crossing's children changes which object is
    // taken for a barrier or the sensor.
    Palang1 = ChildObject(Parent.get(), 1);
    Palang2 = ChildObject(Parent.get(), 2);
    Sensor = ChildObject(Parent.get(), 3);
    animPintu1 = AnimatorOf(Palang1);
    animPintu2 = AnimatorOf(Palang2);
}

void KAManager::CloseBarriers() {
    PlayOn(animPintu1, kCloseTag);
    PlayOn(animPintu2, kCloseTag);
    // The bell is fetched from the first barrier at each closing and kept, so that OpenBarriers()
    // stops the same source that was started here.
    audioSource = Palang1 ? Palang1->GetComponent<AudioSource>() : nullptr;
    if (audioSource) audioSource->Play();
    if (Sensor) Sensor->SetActive(true);
}

void KAManager::OpenBarriers() {
    PlayOn(animPintu1, kOpenTag);
    PlayOn(animPintu2, kOpenTag);
    if (audioSource) audioSource->Stop();
    if (Sensor) Sensor->SetActive(false);
}

}  // namespace lintas
