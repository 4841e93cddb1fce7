// Which of a pair of per-platform identifiers is in use (the iOS one on an iPhone, the Android
// one everywhere else), and the settings file's identifiers and test mode for the ad
// components whose scene leaves them empty. Depends on device's application and settings.
#pragma once

#include <string>
#include <string_view>

namespace lintas {

[[nodiscard]] std::string ChooseAdUnit(const std::string& android, const std::string& ios);

// `field` when the scene set it, else the settings file's value under `settingsKey`.
void FillFromSettings(std::string& field, std::string_view settingsKey);

[[nodiscard]] bool AdsTestMode();

}  // namespace lintas
