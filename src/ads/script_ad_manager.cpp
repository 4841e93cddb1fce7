/*
 * Sends the platform's game identifier and the test mode to the ad provider as soon as the
 * component wakes, and logs the outcome it reports back.
 */
#include "ads/script_ad_manager.h"

#include <fmt/format.h>

#include "ads/ad_unit.h"
#include "platform/core/log.h"

namespace lintas {

void Script_AdManager::Awake() {
    FillFromSettings(_androidGameId, "androidGameId");
    FillFromSettings(_iOSGameId, "iOSGameId");
    // Either source can turn test mode on; neither can turn it off.
    _testMode = _testMode || AdsTestMode();
    InitializeAds();
}

void Script_AdManager::InitializeAds() {
    _gameId = ChooseAdUnit(_androidGameId, _iOSGameId);
    Ads::provider().Initialize(_gameId, _testMode, this);
}

void Script_AdManager::OnInitializationComplete() {
    Log::Info("Ads initialization complete.");
}

void Script_AdManager::OnInitializationFailed(AdError error, const std::string& message) {
    Log::Info(fmt::format("Ads initialization failed: {} - {}", ToString(error), message));
}

}  // namespace lintas
