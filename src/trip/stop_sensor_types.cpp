// Fields in declaration order.
#include "trip/stop_sensor_types.h"

#include "trip/penumpang_manager.h"
#include "trip/pickup_manager.h"

namespace lintas {

void RegisterStopSensorTypes(TypeRegistry& registry) {
    registry.Register<PenumpangManager>("PenumpangManager")
        .Field("pickupPoint", &PenumpangManager::pickupPoint)
        .Field("Parent", &PenumpangManager::Parent)
        .Field("Tanda", &PenumpangManager::Tanda)
        .Field("Barang", &PenumpangManager::Barang)
        .Field("Penumpang", &PenumpangManager::Penumpang)
        .Field("daftarPenumpang", &PenumpangManager::daftarPenumpang);
    registry.Register<PickupManager>("PickupManager")
        .Field("pickupPoint", &PickupManager::pickupPoint)
        .Field("Parent", &PickupManager::Parent)
        .Field("Tanda", &PickupManager::Tanda)
        .Field("Barang", &PickupManager::Barang)
        .Field("Pickup", &PickupManager::Pickup);
}

}  // namespace lintas
