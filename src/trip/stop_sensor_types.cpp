// Fields in declaration order.
#include "trip/stop_sensor_types.h"

#include "platform/anim/animator.h"
#include "trip/game_manager.h"
#include "trip/penumpang_manager.h"
#include "trip/pickup_manager.h"

namespace lintas {

// Registers both sensors as classes of their own, so it needs the registry itself and not a
// builder. Each string is the name by which a member is found, so renaming one breaks whatever
// still refers to the old name.
void RegisterStopSensorTypes(TypeRegistry& registry) {
    registry.Register<PenumpangManager>("PenumpangManager")
        .Field("pickupPoint", &PenumpangManager::pickupPoint)
        .Field("Parent", &PenumpangManager::Parent)
        .Field("Tanda", &PenumpangManager::Tanda)
        .Field("Barang", &PenumpangManager::Barang)
        .Field("Penumpang", &PenumpangManager::Penumpang)
        .Field("daftarPenumpang", &PenumpangManager::daftarPenumpang);
    // The first four names match those of PenumpangManager but bind to this class's own members;
    // only the flag differs, and there is no list here.
    registry.Register<PickupManager>("PickupManager")
        .Field("pickupPoint", &PickupManager::pickupPoint)
        .Field("Parent", &PickupManager::Parent)
        .Field("Tanda", &PickupManager::Tanda)
        .Field("Barang", &PickupManager::Barang)
        .Field("Pickup", &PickupManager::Pickup);
}

// Extends the GameManager builder that RegisterTripTypes has already opened, instead of
// registering the class a second time.
void RegisterStopFields(ClassBuilder<GameManager>& b) {
    using G = GameManager;
    // Penumpang, Pickup, Tanda, Barang and daftarPenumpang are GameManager's own members, separate
    // from the sensors' fields of the same names. The last four entries are member functions and
    // therefore go through Operation.
    b.Field("ButtonBukaPintu", &G::ButtonBukaPintu)
        .Field("ButtonPickup", &G::ButtonPickup)
        .Field("ButtonPintuKapal", &G::ButtonPintuKapal)
        .Field("ButtonKapal", &G::ButtonKapal)
        .Field("Penumpang", &G::Penumpang)
        .Field("Pickup", &G::Pickup)
        .Field("KapalBuka", &G::KapalBuka)
        .Field("KapalTutup", &G::KapalTutup)
        .Field("KapalMaju", &G::KapalMaju)
        .Field("Tanda", &G::Tanda)
        .Field("Barang", &G::Barang)
        .Field("daftarPenumpang", &G::daftarPenumpang)
        .Field("Muatan", &G::Muatan)
        .Field("animPintu", &G::animPintu)
        .Field("waypointMover", &G::waypointMover)
        .Operation("AngkutPenumpang", &G::AngkutPenumpang)
        .Operation("PickupBarang", &G::PickupBarang)
        .Operation("TombolPintuKapal", &G::TombolPintuKapal)
        .Operation("TombolKapalMaju", &G::TombolKapalMaju);
}

}  // namespace lintas
