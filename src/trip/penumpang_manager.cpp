// PenumpangManager: a passenger stop's group and its passengers. A stop is a group whose
// child 0 is the marker and child 1 what it provides.
#include "trip/penumpang_manager.h"

#include "platform/core/transform.h"
#include "trip/stop_layout.h"

namespace lintas {

void PenumpangManager::OnTriggerStay(Collider& other) {
    if (other.CompareTag("Untagged")) return;  // a volume with no tag (a place's sound) is no stop
    if (!other.CompareTag("Penumpang")) {
        Penumpang = false;
        return;
    }
    Penumpang = true;
    Parent = StopGroupOf(other.gameObject());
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
