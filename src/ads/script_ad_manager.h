// Script_AdManager: starts the ad provider when its scene is created, with the game's
// identifier for this platform and the test mode of the settings file, and keeps the status
// line the rewarded video writes to. Depends on ad_provider.h and ui's Text.
#pragma once

#include <string>

#include "ads/ad_provider.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace lintas {

class Script_AdManager : public Component, public IAdsInitializationListener {
public:
    std::string _androidGameId;
    std::string _iOSGameId;
    bool _testMode = false;
    std::string _gameId;
    Ref<Text> adStatusText;

    void Awake() override;

    void InitializeAds();
    [[nodiscard]] Text* GetAdStatus() const { return adStatusText.get(); }

    void OnInitializationComplete() override;
    void OnInitializationFailed(AdError error, const std::string& message) override;
};

}  // namespace lintas
