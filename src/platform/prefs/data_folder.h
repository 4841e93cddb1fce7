// Where the player's profile lives: the folder given with --data, else "lintas" under the XDG
// data home ($XDG_DATA_HOME, or ~/.local/share). Opening the store there falls back to memory
// when the folder cannot be used, so the game always starts.
// Depends on the store backends and the core log.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/prefs/preference_store.h"

namespace lintas {

// The file name of the store inside the data folder.
inline constexpr const char* kPreferenceFileName = "prefs.db";

[[nodiscard]] std::filesystem::path ResolveDataFolder(
    const std::optional<std::filesystem::path>& dataOption);

// Creates the folder when missing and opens its store file; never null.
[[nodiscard]] std::unique_ptr<PreferenceStore> OpenPreferenceStore(
    const std::filesystem::path& dataFolder);

}  // namespace lintas
