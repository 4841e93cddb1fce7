// Reading, checking, resolving and applying the sound and screen settings.
#include "profile/player_settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "platform/audio/audio_engine.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "profile/preference_keys.h"

namespace lintas {
namespace {

// Turns stored keys into a checked PlayerSettings, and that into mixer gains and a window mode. A
// resolution passes two checks: its form and range when read, then the display's modes when
// resolved. The Store functions write preferences only, so a change takes effect once settings
// holding it are passed to the Apply functions.
constexpr ScreenSize kSmallest{320, 200};
constexpr int kLargest = 16384;

// The stored whole number, or none (logged) when the key holds something else.
std::optional<int> StoredInt(std::string_view key) {
    // A key not stored yet gives none without a log line; only a value of the wrong kind is worth
    // a warning.
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    if (!PlayerPrefs::HasInt(key)) {
        Log::Warning(fmt::format("Setting \"{}\" is not a number; using its default", key));
        return std::nullopt;
    }
    return PlayerPrefs::GetInt(key);
}

int ReadVolume(std::string_view key) {
    const std::optional<int> stored = StoredInt(key);
    if (!stored) return PlayerSettings::kFullVolume;
    // Out of range means full volume, not the nearest limit: 150 gives 100, and so does -5.
    if (*stored < 0 || *stored > PlayerSettings::kFullVolume) {
        Log::Warning(fmt::format("Setting \"{}\" = {} is not a volume from 0 to 100; using {}",
                                 key, *stored, PlayerSettings::kFullVolume));
        return PlayerSettings::kFullVolume;
    }
    return *stored;
}

bool ReadSwitch(std::string_view key, bool defaultValue) {
    const std::optional<int> stored = StoredInt(key);
    if (!stored) return defaultValue;
    // Other numbers do not count as on: a stored 2 gives the default, which is off for full screen
    // but on for vsync.
    if (*stored != 0 && *stored != 1) {
        Log::Warning(fmt::format("Setting \"{}\" = {} is neither 0 nor 1; using {}", key, *stored,
                                 defaultValue ? 1 : 0));
        return defaultValue;
    }
    return *stored == 1;
}

std::optional<ScreenSize> ReadResolution() {
    if (!PlayerPrefs::HasKey(prefkeys::kResolution)) return std::nullopt;
    const std::string text = PlayerPrefs::GetString(prefkeys::kResolution);
    std::optional<ScreenSize> size = ParseResolution(text);
    if (!size)
        Log::Warning(fmt::format(
            "Setting \"{}\" = \"{}\" is not a resolution such as 1920x1080; using the default",
            prefkeys::kResolution, text));
    return size;
}

bool ParseWhole(std::string_view text, int& out) {
    // The end check refuses trailing text, so "1080p" fails although 1080 was read. A number too
    // big for int comes back as an error. A minus sign does parse; the range check in
    // ParseResolution turns it away.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

PlayerSettings ReadPlayerSettings() {
    PlayerSettings settings;
    settings.masterVolume = ReadVolume(prefkeys::kMasterVolume);
    settings.musicVolume = ReadVolume(prefkeys::kMusicVolume);
    settings.effectsVolume = ReadVolume(prefkeys::kEffectsVolume);
    // The defaults given here repeat the initialisers in PlayerSettings, so change both together.
    settings.fullScreen = ReadSwitch(prefkeys::kFullScreen, false);
    settings.resolution = ReadResolution();
    settings.vsync = ReadSwitch(prefkeys::kVSync, true);
    return settings;
}

std::optional<ScreenSize> ParseResolution(std::string_view text) {
    // Splits at the first small x: "1920x1080x2" leaves "1080x2" for the height, which ParseWhole
    // refuses, and "1920X1080" has no split at all.
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    ScreenSize size;
    if (!ParseWhole(text.substr(0, x), size.width) || !ParseWhole(text.substr(x + 1), size.height))
        return std::nullopt;
    if (size.width < kSmallest.width || size.height < kSmallest.height || size.width > kLargest ||
        size.height > kLargest)
        return std::nullopt;
    return size;
}

std::string ResolutionText(ScreenSize size) {
    return fmt::format("{}x{}", size.width, size.height);
}

WindowMode ResolveWindowMode(const PlayerSettings& settings, const std::vector<ScreenSize>& modes,
                             ScreenSize desktop, ScreenSize windowSize) {
    WindowMode mode{settings.fullScreen, settings.fullScreen ? desktop : windowSize,
                    settings.vsync};
    if (!settings.resolution) return mode;
    const ScreenSize wanted = *settings.resolution;
    // A display that lists no modes (a driver that cannot say) is taken at its word.
    if (modes.empty() || std::find(modes.begin(), modes.end(), wanted) != modes.end()) {
        mode.size = wanted;
        return mode;
    }
    Log::Warning(fmt::format("The display cannot show the stored resolution {}; using the "
                             "desktop's {}",
                             ResolutionText(wanted), ResolutionText(desktop)));
    // This holds for a window too: windowSize serves only when no resolution is stored.
    mode.size = desktop;
    return mode;
}

void ApplySoundSettings(const PlayerSettings& settings) {
    AudioEngine* engine = AudioEngine::Current();
    if (!engine) return;
    // The cast comes before the division, so 50 gives 0.5; dividing whole numbers would give 0 for
    // everything below 100.
    const auto gain = [](int percent) { return float(percent) / PlayerSettings::kFullVolume; };
    engine->SetMasterVolume(gain(settings.masterVolume));
    engine->SetMusicVolume(gain(settings.musicVolume));
    engine->SetEffectsVolume(gain(settings.effectsVolume));
}

void ApplyScreenSettings(const PlayerSettings& settings) {
    // The current size is passed on as windowSize, so a window without a stored resolution keeps
    // the size it has.
    const WindowMode current = Display::Current();
    const WindowMode wanted =
        ResolveWindowMode(settings, Display::Modes(), Display::DesktopSize(), current.size);
    // The display is touched only when something differs, so applying unchanged settings does not
    // set the mode again.
    if (wanted != current) Display::Apply(wanted);
}

void StoreVolume(std::string_view key, int percent) {
    // Clamps where ReadVolume would fall back: -5 is stored as 0, while reading a raw -5 would
    // give 100.
    PlayerPrefs::SetInt(key, std::clamp(percent, 0, PlayerSettings::kFullVolume));
}

void StoreFullScreen(bool on) {
    PlayerPrefs::SetInt(prefkeys::kFullScreen, on ? 1 : 0);
}

void StoreResolution(ScreenSize size) {
    // Written in the form ParseResolution reads, but without its range check: the size must lie
    // within those limits to be read back.
    PlayerPrefs::SetString(prefkeys::kResolution, ResolutionText(size));
}

void StoreVSync(bool on) {
    PlayerPrefs::SetInt(prefkeys::kVSync, on ? 1 : 0);
}

}  // namespace lintas
