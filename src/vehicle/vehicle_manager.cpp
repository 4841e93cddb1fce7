// VehicleManager's route flags.
#include "vehicle/vehicle_manager.h"

namespace lintas {

void VehicleManager::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Finish")) Finish = true;
    if (other.CompareTag("Laut")) Laut = true;
}

}  // namespace lintas
