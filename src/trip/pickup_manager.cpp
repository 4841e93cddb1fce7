// PickupManager: a cargo point's group and its cargo (child 1 of the group).
#include "trip/pickup_manager.h"

#include "platform/core/transform.h"

namespace lintas {

namespace {

GameObject* ParentObject(const GameObject& object) {
    Transform* parent = object.transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

GameObject* ProvidedBy(const Ref<GameObject>& group) {
    Transform* provided = group ? group->transform().GetChild(1) : nullptr;
    return provided ? &provided->gameObject() : nullptr;
}

}  // namespace

void PickupManager::OnTriggerStay(Collider& other) {
    if (!other.CompareTag("Pickup")) {
        Pickup = false;
        return;
    }
    Pickup = true;
    Parent = ParentObject(other.gameObject());
    Tanda = &other.gameObject();
    Barang = ProvidedBy(Parent);
}

void PickupManager::OnTriggerExit(Collider& other) {
    if (other.CompareTag("Pickup")) Pickup = false;
}

}  // namespace lintas
