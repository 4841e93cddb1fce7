/*
 * Picks ad identifiers and test mode from the platform name and current settings; a field that
 * already has text is never overwritten.
 */
#include "ads/ad_unit.h"

#include "platform/device/application.h"
#include "platform/device/game_settings.h"

namespace lintas {

std::string ChooseAdUnit(const std::string& android, const std::string& ios) {
    return Application::platform() == "iOS" ? ios : android;
}

void FillFromSettings(std::string& field, std::string_view settingsKey) {
    if (field.empty()) field = GameSettings::Current().ad(settingsKey);
}

// Only the exact text "true" turns test mode on.
bool AdsTestMode() {
    return GameSettings::Current().ad("testMode") == "true";
}

}  // namespace lintas
