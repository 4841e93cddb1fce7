// The player's sound and screen settings as the profile stores them: three volumes in percent,
// window or full screen, the resolution as "1920x1080" and vsync. Reading checks every value:
// an odd one (out of range, of the wrong kind, unreadable) gives its default and a logged
// line, and the stored value is left for the player to change. Applied at start and live by
// the settings page. Depends on prefs, the audio engine and the display.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/display.h"

namespace lintas {

struct PlayerSettings {
    static constexpr int kFullVolume = 100;

    int masterVolume = kFullVolume;  // percent
    int musicVolume = kFullVolume;   // the music and video players
    int effectsVolume = kFullVolume; // vehicles, the world, the menu's clicks
    bool fullScreen = false;
    std::optional<ScreenSize> resolution;  // none: the game's window size, or the desktop's
    bool vsync = true;
};

// The stored settings, each odd value replaced by its default (logged).
[[nodiscard]] PlayerSettings ReadPlayerSettings();

// "1920x1080" to a size; none for anything else (sizes from 320 x 200 to 16384 x 16384).
[[nodiscard]] std::optional<ScreenSize> ParseResolution(std::string_view text);
[[nodiscard]] std::string ResolutionText(ScreenSize size);

// The mode to show the game in on a display with these modes: a stored resolution the display
// cannot show gives the desktop size (logged). Without a stored one a window keeps
// `windowSize` and full screen takes the desktop's size.
[[nodiscard]] WindowMode ResolveWindowMode(const PlayerSettings& settings,
                                           const std::vector<ScreenSize>& modes,
                                           ScreenSize desktop, ScreenSize windowSize);

// The volumes to the sound mixer (master, music, effects).
void ApplySoundSettings(const PlayerSettings& settings);
// The stored window mode to the display, as at start.
void ApplyScreenSettings(const PlayerSettings& settings);

// Writers for the settings page; volumes are clamped to 0..100.
void StoreVolume(std::string_view key, int percent);
void StoreFullScreen(bool on);
void StoreResolution(ScreenSize size);
void StoreVSync(bool on);

}  // namespace lintas
