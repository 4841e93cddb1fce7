// Script_RewardAd: the rewarded video. It loads before the first frame; once loaded, its
// button shows it (one click listener however often it loads, so a click shows one video). A
// video watched to the end writes "You get a reward!" to the status line of the ad manager on
// this object or above it, grants the reward of `rewardTarget` (the first RewardHook on that
// object, one call per video) and loads the next one. A skipped video grants nothing and is
// not reloaded. Depends on ad_provider.h, reward_hook.h and ui's Button and Text.
#pragma once

#include <string>

#include "ads/ad_provider.h"
#include "platform/core/object.h"

namespace lintas {

class Button;

class Script_RewardAd : public Component, public IAdsLoadListener, public IAdsShowListener {
public:
    Ref<Button> _showAdButton;
    std::string _androidAdUnitId;
    std::string _iOSAdUnitId;
    std::string _adUnitId;
    Ref<GameObject> rewardTarget;

    static constexpr const char* kRewardEvent = "rewardedVideoCompleted";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LoadAd();
    void ShowAd();

    void OnAdLoaded(const std::string& adUnitId) override;
    void OnAdFailedToLoad(const std::string& adUnitId, AdError error,
                          const std::string& message) override;
    void OnShowFailure(const std::string& adUnitId, AdError error,
                       const std::string& message) override;
    void OnShowStart(const std::string&) override {}
    void OnShowClick(const std::string&) override {}
    void OnShowComplete(const std::string& adUnitId, AdCompletion state) override;

private:
    void GrantReward();

    bool listening_ = false;
};

}  // namespace lintas
