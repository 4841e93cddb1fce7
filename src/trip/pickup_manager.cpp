// PickupManager: a cargo point's group and its cargo (child 1 of the group).
#include "trip/pickup_manager.h"

#include "trip/stop_layout.h"

namespace lintas {

void PickupManager::OnTriggerStay(Collider& other) {
    if (other.CompareTag("Untagged")) return;  // a volume with no tag (a place's sound) is no stop
    if (!other.CompareTag("Pickup")) {
        Pickup = false;
        return;
    }
    Pickup = true;
    Parent = StopGroupOf(other.gameObject());
    Tanda = &other.gameObject();
    Barang = ProvidedBy(Parent);
}

void PickupManager::OnTriggerExit(Collider& other) {
    if (other.CompareTag("Pickup")) Pickup = false;
}

}  // namespace lintas
