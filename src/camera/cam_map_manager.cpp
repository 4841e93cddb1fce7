// CamMapManager.
#include "camera/cam_map_manager.h"

#include "platform/core/world.h"
#include "platform/prefs/player_prefs.h"

namespace lintas {

void CamMapManager::Start() {
    if (MapCam) MapCam->SetActive(false);
    player = GameObject::FindWithTag("Player");
    playerPosition = AtRigHeight(player.get());
    homePosition = AtRigHeight(MarkerOf(PlayerPrefs::GetString("KotaAsal")));
    tujuanPosition = AtRigHeight(MarkerOf(PlayerPrefs::GetString("KotaTujuan")));
}

GameObject* CamMapManager::MarkerOf(const std::string& city) const {
    const std::pair<const char*, const Ref<GameObject>*> markers[] = {
        {"Bandung", &Bandung}, {"Semarang", &Semarang}, {"Solo", &Solo},
        {"Yogyakarta", &Yogyakarta}, {"Surabaya", &Surabaya}, {"Malang", &Malang},
        {"Banyuwangi", &Banyuwangi}};
    for (const auto& [name, marker] : markers)
        if (city == name) return marker->get();
    return Jakarta.get();
}

// x and z of the object, the rig's own altitude; where the rig stands when there is none.
Vector3 CamMapManager::AtRigHeight(const GameObject* object) const {
    const Vector3 rig = transform().position();
    if (!object) return rig;
    const Vector3 at = object->transform().position();
    return {at.x, rig.y, at.z};
}

void CamMapManager::KeTengah() {
    if (!player) player = GameObject::FindWithTag("Player");
    transform().SetPosition(AtRigHeight(player.get()));
}

void CamMapManager::MovePlayer() {
    StartCoroutine(MoveFunction(playerPosition));
}

void CamMapManager::MoveHome() {
    StartCoroutine(MoveFunction(homePosition));
}

void CamMapManager::MoveTujuan() {
    StartCoroutine(MoveFunction(tujuanPosition));
}

// Each frame covers the share of what is left that the elapsed second has reached, so the
// rig eases out; at a full second it stands on the spot exactly.
Routine CamMapManager::MoveFunction(Vector3 sapi) {
    float elapsed = 0.f;
    for (;;) {
        elapsed += Time::deltaTime();
        const float share = Mathf::Clamp01(elapsed);
        transform().SetPosition(share >= 1.f ? sapi
                                             : Vector3::Lerp(transform().position(), sapi, share));
        if ((transform().position() - sapi).sqrMagnitude() < 1e-10f) co_return;
        co_await NextFrame{};
    }
}

}  // namespace lintas
