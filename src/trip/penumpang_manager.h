// PenumpangManager: the player vehicle's passenger-stop sensor. While the vehicle stands in a
// stop marked "Penumpang" it records the stop, its waiting group and the passengers in it;
// any other volume it stands in clears the flag. The trip controller copies this every frame.
// Depends on core.
#pragma once

#include <vector>

#include "platform/core/collider.h"
#include "platform/core/object.h"

namespace lintas {

class PenumpangManager final : public Component {
public:
    Ref<GameObject> pickupPoint;
    Ref<GameObject> Parent;
    Ref<GameObject> Tanda;
    Ref<GameObject> Barang;
    bool Penumpang = false;
    std::vector<Ref<GameObject>> daftarPenumpang;

    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace lintas
