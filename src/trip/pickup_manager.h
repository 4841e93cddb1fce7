// PickupManager: the player vehicle's cargo-point sensor. While the vehicle stands in a point
// marked "Pickup" it records the point and the cargo waiting there; any other volume it
// stands in clears the flag. pickupPoint is the vehicle's cargo mount, whose first child is
// the load carried now. Depends on core.
#pragma once

#include "platform/core/collider.h"
#include "platform/core/object.h"

namespace lintas {

class PickupManager final : public Component {
public:
    Ref<GameObject> pickupPoint;
    Ref<GameObject> Parent;
    Ref<GameObject> Tanda;
    Ref<GameObject> Barang;
    bool Pickup = false;

    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace lintas
