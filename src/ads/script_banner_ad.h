// Script_BannerAd: a banner at the bottom centre, loaded before the first frame and shown or
// hidden by the scene's events. Asked to show before it has loaded, it shows once it has.
// Depends on ad_provider.h.
#pragma once

#include <string>

#include "ads/ad_provider.h"
#include "platform/core/object.h"

namespace lintas {

class Script_BannerAd : public Component {
public:
    BannerPosition _bannerPosition = BannerPosition::kBottomCenter;
    std::string _androidAdUnitId;
    std::string _iOSAdUnitId;
    std::string _adUnitId;

    void Awake() override;
    void Start() override;

    void LoadBanner();
    void ShowBannerAd();
    void HideBannerAd();

private:
    bool loaded_ = false;
    bool wanted_ = false;
};

}  // namespace lintas
