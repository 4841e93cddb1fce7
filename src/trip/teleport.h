// Teleport: the stand-alone teleport for scenes that carry it (the driving scene's shop offers
// it as the cheaper jump): the nearest anchor of the terrain for 200, or free for a watched
// rewarded video, done on the next frame. It finds the vehicle by the tag "Player" and the
// anchors under the object tagged "Teleport" before its first frame; when that terrain has
// been unloaded since, it takes the anchors of the one now loaded. No anchor refuses the paid
// jump before anything is charged. Depends on core, prefs, the wallet and teleport_anchors.h.
#pragma once

#include <string>
#include <vector>

#include "ads/reward_hook.h"
#include "platform/core/object.h"

namespace lintas {

class Teleport : public Component, public RewardHook {
public:
    Ref<GameObject> Shop;
    Ref<Transform> target;
    Ref<Transform> TeleportParent;
    bool rewarded = false;
    std::vector<Ref<Transform>> teleportPositions;
    Ref<Transform> closestPosition;

    static constexpr int kPrice = 200;

    void Start() override;
    void Update() override;

    void teleportPlayerPay();
    void onRewardedVideoEvent(std::string eventName, std::string msg) override;
    Transform* GetClosestTeleportPosition();

private:
    void FindAnchors();
};

}  // namespace lintas
