// PenumpangManager: a passenger stop's group and its passengers. A stop is a group whose
// child 0 is the marker and child 1 what it provides.
#include "trip/penumpang_manager.h"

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

void PenumpangManager::OnTriggerStay(Collider& other) {
    if (!other.CompareTag("Penumpang")) {
        Penumpang = false;
        return;
    }
    Penumpang = true;
    Parent = ParentObject(other.gameObject());
    Tanda = &other.gameObject();
    Barang = ProvidedBy(Parent);
    daftarPenumpang.clear();
    if (Barang)
        for (Transform* child : Barang->transform().children())
            daftarPenumpang.emplace_back(&child->gameObject());
}

void PenumpangManager::OnTriggerExit(Collider& other) {
    if (other.CompareTag("Penumpang")) Penumpang = false;
}

}  // namespace lintas
