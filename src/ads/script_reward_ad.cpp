/*
 * Runs a loop of load, show and reward: a successful load puts ShowAd on the button, a click shows
 * the video, and a completed one pays out and loads the next. The provider answers through the
 * listener methods, so the component withdraws from both provider and button when it is destroyed.
 */
#include "ads/script_reward_ad.h"

#include <fmt/format.h>

#include "ads/ad_unit.h"
#include "ads/reward_hook.h"
#include "ads/script_ad_manager.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace lintas {

void Script_RewardAd::Awake() {
    FillFromSettings(_androidAdUnitId, "rewardedAndroid");
    FillFromSettings(_iOSAdUnitId, "rewardedIOS");
    _adUnitId = ChooseAdUnit(_androidAdUnitId, _iOSAdUnitId);
}

void Script_RewardAd::Start() {
    LoadAd();
}

void Script_RewardAd::OnDestroy() {
    Ads::provider().Forget(this);
    // The click listener captures this, so it must not outlive the component.
    if (Button* button = _showAdButton.get()) button->onClick.RemoveAllListeners();
}

void Script_RewardAd::LoadAd() {
    Log::Info("Loading Ad: " + _adUnitId);
    Ads::provider().Load(_adUnitId, this);
}

void Script_RewardAd::ShowAd() {
    Ads::provider().Show(_adUnitId, this);
}

void Script_RewardAd::OnAdLoaded(const std::string& adUnitId) {
    Log::Info("Ad Loaded: " + adUnitId);
    // Once attached, listening_ turns later loads away; with no button it stays unset, so a later
    // load can still attach.
    if (adUnitId != _adUnitId || listening_) return;
    if (Button* button = _showAdButton.get()) {
        button->onClick.AddListener([this] { ShowAd(); });
        listening_ = true;
    }
}

void Script_RewardAd::OnAdFailedToLoad(const std::string& adUnitId, AdError error,
                                       const std::string& message) {
    Log::Info(fmt::format("Error loading Ad Unit {}: {} - {}", adUnitId, ToString(error),
                          message));
}

void Script_RewardAd::OnShowFailure(const std::string& adUnitId, AdError error,
                                    const std::string& message) {
    Log::Info(fmt::format("Error showing Ad Unit {}: {} - {}", adUnitId, ToString(error),
                          message));
}

void Script_RewardAd::OnShowComplete(const std::string& adUnitId, AdCompletion state) {
    if (adUnitId != _adUnitId || state != AdCompletion::kCompleted) return;
    Log::Info("Rewarded ad completed");
    if (auto* manager = GetComponentInParent<Script_AdManager>(true))
        if (Text* status = manager->GetAdStatus()) status->SetText("You get a reward!");
    GrantReward();
    // The show used up the load, so without this the next click would fail as not loaded.
    LoadAd();
}

void Script_RewardAd::GrantReward() {
    GameObject* target = rewardTarget.get();
    if (!target) return;
    // RewardHook is not a Component, so the cast looks across to another base of the same object;
    // returning at the first match keeps it to one grant per video.
    for (const auto& component : target->components())
        if (auto* hook = dynamic_cast<RewardHook*>(component.get())) {
            hook->onRewardedVideoEvent(kRewardEvent, _adUnitId);
            return;
        }
    Log::Warning(fmt::format("{} grants no reward: nothing there takes one", target->name()));
}

}  // namespace lintas
