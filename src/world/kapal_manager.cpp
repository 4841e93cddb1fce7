// KapalManager: flags follow the ferry volumes the vehicle stands in.
#include "world/kapal_manager.h"

#include "platform/core/transform.h"

namespace lintas {

namespace {
constexpr const char* kRampTag = "PintuKapal";
constexpr const char* kObstacleTag = "Hambatan";
constexpr const char* kDeckTag = "Kapal";

GameObject* ParentObject(const GameObject& object) {
    Transform* parent = object.transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}
}  // namespace

void KapalManager::OnTriggerStay(Collider& other) {
    if (other.CompareTag("Untagged")) return;  // a volume with no tag (the town's sound) says nothing
    GameObject& volume = other.gameObject();
    if (other.CompareTag(kRampTag)) {
        KapalBuka = true;
        Parent = ParentObject(volume);
        Tanda = &volume;
        Transform* ramp = Parent ? Parent->transform().GetChild(1) : nullptr;
        Barang = ramp ? &ramp->gameObject() : nullptr;
    }
    // Every report decides it, so the volume reported last in a step wins.
    KapalTutup = other.CompareTag(kObstacleTag);
    if (other.CompareTag(kDeckTag)) {
        KapalMaju = true;
        Parent = ParentObject(volume);
        Tanda = &volume;
        Barang = Parent;
    }
}

void KapalManager::OnTriggerExit(Collider& other) {
    if (other.CompareTag(kRampTag)) KapalBuka = false;
    if (other.CompareTag(kObstacleTag)) KapalTutup = false;
    if (other.CompareTag(kDeckTag)) KapalMaju = false;
}

}  // namespace lintas
