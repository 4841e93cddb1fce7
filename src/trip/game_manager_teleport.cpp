// GameManager: the paid teleport to the nearest anchor of the current terrain, and the free
// one a watched rewarded video grants, done in the next frame's loop. A terrain without
// anchors (or a streaming step, which empties the list) refuses the paid teleport before
// anything is charged, and says so on the HUD.
#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"
#include "profile/keuangan.h"
#include "trip/game_manager.h"
#include "trip/teleport_anchors.h"

namespace lintas {
namespace {
constexpr int kTeleportPrice = 500;
constexpr float kMessageSeconds = 3.f;
}  // namespace

Transform* GameManager::GetClosestTeleportPosition() {
    if (!target) return closestPosition.get();
    return FindClosestAnchor(teleportPositions, target->position(), closestPosition);
}

void GameManager::teleportPlayerPay() {
    if (PlayerPrefs::GetInt("Currency") < kTeleportPrice) {
        if (Shop) Shop->SetActive(true);
        return;
    }
    Transform* anchor = GetClosestTeleportPosition();
    if (!target || !anchor) {
        Log::Warning("No teleport point on this stretch of road: nothing was charged");
        SayTeleport("Tidak ada titik teleport di sini");
        return;
    }
    Keuangan::DeductCurrency(kTeleportPrice);
    MoveToAnchor(*target, *anchor);
}

void GameManager::TutupShop() {
    if (Shop) Shop->SetActive(false);
}

void GameManager::onRewardedVideoEvent(std::string eventName, std::string msg) {
    Log::Info("handler onAdmobEvent---" + eventName + "   " + msg);
    rewarded = true;
}

// A reward that finds no anchor waits for the next terrain's, instead of being lost.
void GameManager::RewardedTeleport() {
    if (!rewarded) return;
    Transform* anchor = GetClosestTeleportPosition();
    if (!target || !anchor) return;
    MoveToAnchor(*target, *anchor);
    rewarded = false;
    TutupShop();
}

void GameManager::SayTeleport(std::string text) {
    if (!PesanTeleport) return;
    PesanTeleport->SetText(std::move(text));
    PesanTeleport->gameObject().SetActive(true);
    StopCoroutine("HideTeleportMessage");
    StartCoroutine("HideTeleportMessage", HideTeleportMessage());
}

Routine GameManager::HideTeleportMessage() {
    co_await WaitForSeconds(kMessageSeconds);
    if (PesanTeleport) PesanTeleport->gameObject().SetActive(false);
}

}  // namespace lintas
