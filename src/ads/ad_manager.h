// AdManager: a banner at the top right and one interstitial, both requested before the first
// frame from the identifiers of the settings file. The banner shows itself once loaded; the
// interstitial shows when the scene's binding asks and it has loaded, at most once per
// AdManager. Depends on ad_provider.h.
#pragma once

#include <string>

#include "ads/ad_provider.h"
#include "platform/core/object.h"

namespace lintas {

class AdManager : public Component, public IAdsLoadListener, public IAdsShowListener {
public:
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Show_InterstitialAd();

    void OnAdLoaded(const std::string&) override {}
    void OnAdFailedToLoad(const std::string& adUnitId, AdError error,
                          const std::string& message) override;
    void OnShowFailure(const std::string&, AdError, const std::string&) override {}
    void OnShowStart(const std::string&) override {}
    void OnShowClick(const std::string&) override {}
    void OnShowComplete(const std::string&, AdCompletion) override {}
};

}  // namespace lintas
