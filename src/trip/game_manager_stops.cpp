// GameManager: the stops along the route. Each frame the vehicle's sensors say which stop it
// stands in and the matching HUD button shows; the buttons board the waiting passengers, load
// the cargo, open the ferry's ramp and send the ferry off. Using a stop sinks its marker out
// of reach, so each serves once a trip.
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "trip/game_manager.h"
#include "trip/show_object.h"
#include "vehicle/pintu.h"

namespace lintas {

namespace {

constexpr Vector3 kSunk{0.f, -10.f, 0.f};

void Sink(const Ref<GameObject>& marker) {
    if (marker) marker->transform().Translate(kSunk, Space::Self);
}

Transform* MountOf(const Ref<GameObject>& mount) { return mount ? &mount->transform() : nullptr; }

}  // namespace

void GameManager::SenseCargo() {
    if (!pickupManager) return;
    Pickup = pickupManager->Pickup;
    Show(ButtonPickup, Pickup);
    if (!Pickup) return;
    Barang = pickupManager->Barang;
    Tanda = pickupManager->Tanda;
}

void GameManager::SensePassengers() {
    if (!penumpangManager) return;
    Penumpang = penumpangManager->Penumpang;
    Show(ButtonBukaPintu, Penumpang);
    if (!Penumpang) return;
    Tanda = penumpangManager->Tanda;
    Barang = penumpangManager->Barang;
    daftarPenumpang = penumpangManager->daftarPenumpang;
}

void GameManager::SenseFerry() {
    if (!kapalManager) return;
    KapalBuka = kapalManager->KapalBuka;
    KapalTutup = kapalManager->KapalTutup;
    KapalMaju = kapalManager->KapalMaju;
    // Only the button of the ferry's current step shows: the ramp button pressed on board
    // would sink the deck's marker instead of the ramp's.
    if (KapalMaju) {
        Show(ButtonKapal, true);
        Show(ButtonPintuKapal, false);
        Tanda = kapalManager->Tanda;
        Barang = kapalManager->Barang;
        waypointMover = Barang ? Barang->GetComponent<WaypointMover>() : nullptr;
    } else if (KapalTutup) {
        if (animPintu) animPintu->Play("Tutup");
    } else if (KapalBuka) {
        Show(ButtonPintuKapal, true);
        Show(ButtonKapal, false);
        Tanda = kapalManager->Tanda;
        Barang = kapalManager->Barang;
        animPintu = Barang ? Barang->GetComponent<Animator>() : nullptr;
    } else {
        Show(ButtonPintuKapal, false);
        Show(ButtonKapal, false);
    }
}

void GameManager::AngkutPenumpang() {
    Sink(Tanda);
    if (daftarPenumpang.empty()) Log::Warning("Nobody waits at the passenger stop " + (Tanda ? Tanda->name() : std::string("?")));
    for (const Ref<GameObject>& passenger : daftarPenumpang)
        if (auto* mover = passenger ? passenger->GetComponent<WaypointMover>() : nullptr) mover->SetEnabled(true);
    if (pintu) pintu->rotateKiri = true;  // the passengers board through the left door
    Transform* mount = penumpangManager ? MountOf(penumpangManager->pickupPoint) : nullptr;
    if (Barang && mount) Barang->transform().SetParent(mount, true);
}

void GameManager::PickupBarang() {
    Transform* mount = pickupManager ? MountOf(pickupManager->pickupPoint) : nullptr;
    if (!mount || !Barang) {
        Log::Warning("No cargo mount on the vehicle or no cargo at this point");
        return;
    }
    Transform* carried = mount->GetChild(0);
    Muatan = carried ? &carried->gameObject() : nullptr;
    Object::Destroy(Muatan);
    // Off the mount at once, so the new load is its first child from now on.
    if (Muatan) Muatan->transform().SetParent(nullptr, true);
    Barang->transform().SetParent(mount, false);
    Barang->transform().SetLocalPositionAndRotation(Vector3::zero(), Quaternion::identity());
    Sink(Tanda);
}

void GameManager::TombolPintuKapal() {
    Sink(Tanda);
    if (animPintu) animPintu->Play("Buka");
}

void GameManager::TombolKapalMaju() {
    Sink(Tanda);
    if (waypointMover) waypointMover->SetEnabled(true);
    GameObject* ferry = kapalManager ? kapalManager->Barang.get() : nullptr;
    if (!ferry || !player) return;
    player->transform().SetParent(&ferry->transform(), true);
    // Carried, not driven: the ferry's release at the far side hands it back to physics.
    if (auto* body = player->GetComponent<Rigidbody>()) {
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
        body->SetIsKinematic(true);
    }
}

}  // namespace lintas
