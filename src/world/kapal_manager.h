// KapalManager: the player vehicle's ferry sensor. Every physics step it records, for each
// ferry volume the vehicle is in, whether it stands at the ferry's ramp ("PintuKapal"),
// against the raised ramp ("Hambatan") or on board ("Kapal"), with the volume and what it
// leads to; the trip controller reads these flags every frame. Depends on core.
#pragma once

#include "platform/core/collider.h"
#include "platform/core/object.h"

namespace lintas {

class KapalManager final : public Component {
public:
    Ref<GameObject> Parent;
    Ref<GameObject> Tanda;
    Ref<GameObject> Barang;
    bool KapalBuka = false;
    bool KapalTutup = false;
    bool KapalMaju = false;

    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace lintas
