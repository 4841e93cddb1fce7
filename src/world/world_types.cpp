// Fields in the order the classes declare them, so scenes and the console see them that way.
#include "world/world_types.h"

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "world/ambient_types.h"
#include "world/ka_manager.h"
#include "world/kapal_manager.h"
#include "world/kapal_walk.h"
#include "world/people_types.h"
#include "world/perempatan.h"

namespace lintas {

namespace {

// Four sets of one Lampu, one Merah and one Hijau field, then the timer. Each string is the name
// that scenes and the console use, so a member can be renamed in C++ freely, but changing its
// string breaks the data that refers to it.
void RegisterPerempatan(TypeRegistry& r) {
    using P = Perempatan;
    r.Register<P>("Perempatan")
        .Field("Lampu1", &P::Lampu1)
        .Field("Merah1", &P::Merah1)
        .Field("Hijau1", &P::Hijau1)
        .Field("Lampu2", &P::Lampu2)
        .Field("Merah2", &P::Merah2)
        .Field("Hijau2", &P::Hijau2)
        .Field("Lampu3", &P::Lampu3)
        .Field("Merah3", &P::Merah3)
        .Field("Hijau3", &P::Hijau3)
        .Field("Lampu4", &P::Lampu4)
        .Field("Merah4", &P::Merah4)
        .Field("Hijau4", &P::Hijau4)
        .Field("timer", &P::timer);
}

// The two managers expose fields only, while KapalWalk also registers operations.
void RegisterCrossingAndFerry(TypeRegistry& r) {
    r.Register<KAManager>("KAManager")
        .Field("Parent", &KAManager::Parent)
        .Field("Tanda", &KAManager::Tanda)
        .Field("Sensor", &KAManager::Sensor)
        .Field("Palang1", &KAManager::Palang1)
        .Field("Palang2", &KAManager::Palang2)
        .Field("Maju", &KAManager::Maju)
        .Field("animPintu1", &KAManager::animPintu1)
        .Field("animPintu2", &KAManager::animPintu2)
        .Field("audioSource", &KAManager::audioSource);
    r.Register<KapalManager>("KapalManager")
        .Field("Parent", &KapalManager::Parent)
        .Field("Tanda", &KapalManager::Tanda)
        .Field("Barang", &KapalManager::Barang)
        .Field("KapalBuka", &KapalManager::KapalBuka)
        .Field("KapalTutup", &KapalManager::KapalTutup)
        .Field("KapalMaju", &KapalManager::KapalMaju);
    // Registering an operation makes a method callable by name. A WaypointMover on the same object
    // finds these through FindOperation when a point's callFunction or callExitFunction names one;
    // a name that no component there registers ends in a warning and no call. The strings must
    // therefore match the names written in the waypoints.
    r.Register<KapalWalk>("KapalWalk")
        .Field("player", &KapalWalk::player)
        .Field("pintuDepan", &KapalWalk::pintuDepan)
        .Field("pintuBelakang", &KapalWalk::pintuBelakang)
        .Operation("Hilang", &KapalWalk::Hilang)
        .Operation("TutupPintu", &KapalWalk::TutupPintu)
        .Operation("BukaPintuBelakang", &KapalWalk::BukaPintuBelakang);
}

}  // namespace

// Fills the registry it is given, group by group. A type added to one of these groups needs no
// further call here, while a new group does.
void RegisterWorldTypes(TypeRegistry& registry) {
    RegisterPerempatan(registry);
    RegisterCrossingAndFerry(registry);
    RegisterPeopleTypes(registry);
    RegisterAmbientTypes(registry);
}

}  // namespace lintas
