/*
 * Picks the platform's banner unit on Awake, loads it on Start, and shows it once both a load and
 * a request have happened, in whichever order.
 */
#include "ads/script_banner_ad.h"

#include "ads/ad_unit.h"
#include "platform/core/log.h"

namespace lintas {

void Script_BannerAd::Awake() {
    FillFromSettings(_androidAdUnitId, "bannerAndroid");
    FillFromSettings(_iOSAdUnitId, "bannerIOS");
    _adUnitId = ChooseAdUnit(_androidAdUnitId, _iOSAdUnitId);
}

void Script_BannerAd::Start() {
    Ads::provider().SetBannerPosition(_bannerPosition);
    LoadBanner();
}

void Script_BannerAd::LoadBanner() {
    // The callback goes through a Ref, so if it runs after the component is gone it finds null and
    // touches nothing.
    Ref<Script_BannerAd> self(this);
    Ads::provider().LoadBanner(
        _adUnitId,
        {[self] {
             Log::Info("Banner loaded");
             if (Script_BannerAd* banner = self.get()) {
                 banner->loaded_ = true;
                 if (banner->wanted_) banner->ShowBannerAd();
             }
         },
         [](const std::string& message) { Log::Info("Banner Error: " + message); }});
}

void Script_BannerAd::ShowBannerAd() {
    wanted_ = true;
    if (loaded_) Ads::provider().ShowBanner(_adUnitId);
}

void Script_BannerAd::HideBannerAd() {
    // A load that finishes later then leaves the banner hidden.
    wanted_ = false;
    Ads::provider().HideBanner();
}

}  // namespace lintas
