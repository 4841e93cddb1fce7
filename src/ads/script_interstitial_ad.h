// Script_InterstitialAd: a full-screen ad loaded before the first frame and shown by a scene
// binding. Nothing loads another once it has been shown. Depends on ad_provider.h.
#pragma once

#include <string>

#include "ads/ad_provider.h"
#include "platform/core/object.h"

namespace lintas {

class Script_InterstitialAd : public Component, public IAdsLoadListener, public IAdsShowListener {
public:
    std::string _androidAdUnitId;
    std::string _iOSAdUnitId;
    std::string _adUnitId;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LoadAd();
    void ShowAd();

    void OnAdLoaded(const std::string&) override {}
    void OnAdFailedToLoad(const std::string& adUnitId, AdError error,
                          const std::string& message) override;
    void OnShowFailure(const std::string& adUnitId, AdError error,
                       const std::string& message) override;
    void OnShowStart(const std::string&) override {}
    void OnShowClick(const std::string&) override {}
    void OnShowComplete(const std::string&, AdCompletion) override {}
};

}  // namespace lintas
