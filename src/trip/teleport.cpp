// The stand-alone teleport (see teleport.h).
#include "trip/teleport.h"

#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "profile/keuangan.h"
#include "trip/teleport_anchors.h"

namespace lintas {

void Teleport::Start() {
    // The vehicle may not exist yet at this point; target then stays null and Update looks for it
    // again.
    GameObject* player = GameObject::FindWithTag("Player");
    target = player ? &player->transform() : nullptr;
    FindAnchors();
}

void Teleport::FindAnchors() {
    GameObject* root = GameObject::FindWithTag("Teleport");
    TeleportParent = root ? &root->transform() : nullptr;
    // Cleared first because CollectTeleportAnchors only appends; otherwise each new terrain would
    // add to the list of the old one.
    teleportPositions.clear();
    if (TeleportParent) CollectTeleportAnchors(*TeleportParent, teleportPositions);
}

void Teleport::Update() {
    if (!target)
        if (GameObject* player = GameObject::FindWithTag("Player")) target = &player->transform();
    // The terrain the anchors came from was left behind by streaming.
    if (!TeleportParent) FindAnchors();
    // The flag is tested after the lookups above, so a reward is spent on the current terrain's
    // anchors.
    if (!rewarded) return;
    Transform* anchor = GetClosestTeleportPosition();
    if (!target || !anchor) return;  // kept for the next terrain's anchors
    MoveToAnchor(*target, *anchor);
    // Lowered only after the move, so one reward gives one jump and is not lost while there is no
    // vehicle or anchor.
    rewarded = false;
}

Transform* Teleport::GetClosestTeleportPosition() {
    // Without a vehicle there is nothing to measure from, so the last result is returned, null if
    // there is none.
    if (!target) return closestPosition.get();
    return FindClosestAnchor(teleportPositions, target->position(), closestPosition);
}

void Teleport::teleportPlayerPay() {
    // A balance of exactly 200 is enough; 199 opens the shop and leaves the vehicle where it is.
    if (PlayerPrefs::GetInt("Currency") < kPrice) {
        if (Shop) Shop->SetActive(true);
        return;
    }
    // This call can come before Update has noticed a terrain change, so the anchors are refreshed
    // here as well.
    if (!TeleportParent) FindAnchors();
    Transform* anchor = GetClosestTeleportPosition();
    if (!target || !anchor) {
        Log::Warning("No teleport point on this stretch of road: nothing was charged");
        return;
    }
    Keuangan::DeductCurrency(kPrice);
    MoveToAnchor(*target, *anchor);
}

void Teleport::onRewardedVideoEvent(std::string eventName, std::string msg) {
    Log::Info("handler onAdmobEvent---" + eventName + "   " + msg);
    rewarded = true;
}

}  // namespace lintas
