/*
 * Fills empty ad identifiers from the settings on Awake, then on Start asks the shared provider
 * for a banner and an interstitial. The interstitial waits until Show_InterstitialAd finds it
 * loaded; a press before that only logs a line. OnDestroy withdraws this object as a listener.
 */
#include "ads/ad_manager.h"

#include <fmt/format.h>

#include "ads/ad_unit.h"
#include "platform/core/log.h"

namespace lintas {

void AdManager::Awake() {
    FillFromSettings(bannerAdUnitId, "mobileBanner");
    FillFromSettings(interstitialAdUnitId, "mobileInterstitial");
}

// The provider may already be up (a Script_AdManager did it); starting twice does no harm.
void AdManager::Start() {
    AdProvider& ads = Ads::provider();
    if (!ads.isInitialized()) ads.Initialize("", AdsTestMode(), nullptr);
    ads.SetBannerPosition(BannerPosition::kTopRight);
    // The callbacks hold their own copy of the identifier and look the provider up again, so they
    // do not depend on this component still existing.
    const std::string banner = bannerAdUnitId;
    ads.LoadBanner(banner, {[banner] { Ads::provider().ShowBanner(banner); },
                            [](const std::string& message) {
                                Log::Info("Banner not loaded: " + message);
                            }});
    ads.Load(interstitialAdUnitId, this);
}

void AdManager::OnDestroy() {
    Ads::provider().Forget(this);
}

void AdManager::Show_InterstitialAd() {
    if (Ads::provider().IsLoaded(interstitialAdUnitId))
        Ads::provider().Show(interstitialAdUnitId, this);
    else
        Log::Info("Ad is not show!");
}

void AdManager::OnAdFailedToLoad(const std::string& adUnitId, AdError error,
                                 const std::string& message) {
    Log::Info(fmt::format("Interstitial {} not loaded: {} - {}", adUnitId, ToString(error),
                          message));
}

}  // namespace lintas
