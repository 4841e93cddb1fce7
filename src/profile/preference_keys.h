// Every key of the player's profile, so that all subsystems name them the same way.
// Indexed keys are a prefix plus the index in decimal digits: "Car0", "Car10", "Gambar3".
// Depends on nothing but the standard library.
#pragma once

#include <string>
#include <string_view>

namespace lintas::prefkeys {

inline constexpr std::string_view kCurrency = "Currency";
inline constexpr std::string_view kKotaAsal = "KotaAsal";
inline constexpr std::string_view kKotaTujuan = "KotaTujuan";
inline constexpr std::string_view kCarID = "CarID";
inline constexpr std::string_view kFirstRun = "FirstRun";
inline constexpr std::string_view kTemplate = "Template";
inline constexpr std::string_view kDayNight = "daynight";
inline constexpr std::string_view kSetir = "Setir";
inline constexpr std::string_view kGraphic = "Graphic";
inline constexpr std::string_view kTraffic = "Traffic";
inline constexpr std::string_view kFolderMP3 = "FolderMP3";
inline constexpr std::string_view kLastMP3 = "LastMP3";
inline constexpr std::string_view kFolderVideo = "FolderVideo";
inline constexpr std::string_view kLastVideo = "LastVideo";
inline constexpr std::string_view kGallery = "Gallery";
// Sound and screen settings (profile/player_settings.h): volumes in percent 0 to 100,
// full screen and vsync 0 or 1, the resolution as "1920x1080".
inline constexpr std::string_view kMasterVolume = "MasterVolume";
inline constexpr std::string_view kMusicVolume = "MusicVolume";
inline constexpr std::string_view kEffectsVolume = "EffectsVolume";
inline constexpr std::string_view kFullScreen = "FullScreen";
inline constexpr std::string_view kResolution = "Resolution";
inline constexpr std::string_view kVSync = "VSync";

inline constexpr std::string_view kCarPrefix = "Car";
inline constexpr std::string_view kGambarPrefix = "Gambar";

// The value of an owned-vehicle key and of a completed first run.
inline constexpr int kOwnedMarker = 3;

[[nodiscard]] inline std::string Indexed(std::string_view prefix, int index) {
    return std::string(prefix) + std::to_string(index);
}
[[nodiscard]] inline std::string Car(int index) {
    return Indexed(kCarPrefix, index);
}
[[nodiscard]] inline std::string Gambar(int index) {
    return Indexed(kGambarPrefix, index);
}

}  // namespace lintas::prefkeys
