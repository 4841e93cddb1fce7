/*
 * Registers the five ad components with the type registry, tying each text name to a member
 * pointer or method. Fields are values a scene can set, and operations are methods its event
 * bindings can call by name. Renaming a C++ member is harmless if its string stays; changing a
 * string breaks the scenes that use it.
 */
#include "ads/ads_types.h"

#include "ads/ad_manager.h"
#include "ads/script_ad_manager.h"
#include "ads/script_banner_ad.h"
#include "ads/script_interstitial_ad.h"
#include "ads/script_reward_ad.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace lintas {

// Only the two identifiers and the show operation are exposed; the listener callbacks stay out,
// since the provider calls those directly.
void RegisterAdsTypes(TypeRegistry& r) {
    r.Register<AdManager>("AdManager")
        .Field("bannerAdUnitId", &AdManager::bannerAdUnitId)
        .Field("interstitialAdUnitId", &AdManager::interstitialAdUnitId)
        .Operation("Show_InterstitialAd", &AdManager::Show_InterstitialAd);
    using M = Script_AdManager;
    // The local aliases only shorten the member pointers; the registered name is the quoted
    // string.
    r.Register<Script_AdManager>("Script_AdManager")
        .Field("_androidGameId", &M::_androidGameId)
        .Field("_iOSGameId", &M::_iOSGameId)
        .Field("_testMode", &M::_testMode)
        .Field("_gameId", &M::_gameId)
        .Field("adStatusText", &M::adStatusText)
        .Operation("InitializeAds", &M::InitializeAds);
    using B = Script_BannerAd;
    r.Register<Script_BannerAd>("Script_BannerAd")
        .Field("_androidAdUnitId", &B::_androidAdUnitId)
        .Field("_iOSAdUnitId", &B::_iOSAdUnitId)
        .Field("_adUnitId", &B::_adUnitId)
        .Operation("LoadBanner", &B::LoadBanner)
        .Operation("ShowBannerAd", &B::ShowBannerAd)
        .Operation("HideBannerAd", &B::HideBannerAd);
    using I = Script_InterstitialAd;
    r.Register<Script_InterstitialAd>("Script_InterstitialAd")
        .Field("_androidAdUnitId", &I::_androidAdUnitId)
        .Field("_iOSAdUnitId", &I::_iOSAdUnitId)
        .Field("_adUnitId", &I::_adUnitId)
        .Operation("LoadAd", &I::LoadAd)
        .Operation("ShowAd", &I::ShowAd);
    using R = Script_RewardAd;
    // Besides the identifiers, this one exposes its button and reward target, which a scene can
    // then fill in.
    r.Register<Script_RewardAd>("Script_RewardAd")
        .Field("_showAdButton", &R::_showAdButton)
        .Field("_androidAdUnitId", &R::_androidAdUnitId)
        .Field("_iOSAdUnitId", &R::_iOSAdUnitId)
        .Field("_adUnitId", &R::_adUnitId)
        .Field("rewardTarget", &R::rewardTarget)
        .Operation("LoadAd", &R::LoadAd)
        .Operation("ShowAd", &R::ShowAd);
}

}  // namespace lintas
