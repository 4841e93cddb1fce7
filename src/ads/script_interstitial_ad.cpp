/*
 * Picks the platform's unit on Awake, asks the provider to load it on Start, and shows it when
 * ShowAd is called. Failures of either step come back through the listener methods and are only
 * logged.
 */
#include "ads/script_interstitial_ad.h"

#include <fmt/format.h>

#include "ads/ad_unit.h"
#include "platform/core/log.h"

namespace lintas {

void Script_InterstitialAd::Awake() {
    FillFromSettings(_androidAdUnitId, "interstitialAndroid");
    FillFromSettings(_iOSAdUnitId, "interstitialIOS");
    _adUnitId = ChooseAdUnit(_androidAdUnitId, _iOSAdUnitId);
}

void Script_InterstitialAd::Start() {
    LoadAd();
}

void Script_InterstitialAd::OnDestroy() {
    // An overlay still up keeps a raw pointer to this component, so it must drop it before the
    // object goes.
    Ads::provider().Forget(this);
}

void Script_InterstitialAd::LoadAd() {
    Log::Info("Loading Ad: " + _adUnitId);
    Ads::provider().Load(_adUnitId, this);
}

void Script_InterstitialAd::ShowAd() {
    Log::Info("Showing Ad: " + _adUnitId);
    // HouseAdProvider spends the load here, so a second ShowAd without a LoadAd between ends in
    // OnShowFailure.
    Ads::provider().Show(_adUnitId, this);
}

void Script_InterstitialAd::OnAdFailedToLoad(const std::string& adUnitId, AdError error,
                                             const std::string& message) {
    Log::Info(fmt::format("Error loading Ad Unit: {} - {} - {}", adUnitId, ToString(error),
                          message));
}

void Script_InterstitialAd::OnShowFailure(const std::string& adUnitId, AdError error,
                                          const std::string& message) {
    Log::Info(fmt::format("Error showing Ad Unit {}: {} - {}", adUnitId, ToString(error),
                          message));
}

}  // namespace lintas
