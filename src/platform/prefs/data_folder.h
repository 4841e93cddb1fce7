// Where the player's profile lives: the folder given with --data, else "lintas" under the XDG
// data home ($XDG_DATA_HOME, or ~/.local/share). Opening the store there falls back to memory
// when the folder cannot be used, so the game always starts.
// Depends on the store backends and the core log.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include "platform/prefs/preference_store.h"

namespace lintas {

// The file name of the store inside the data folder.
inline constexpr const char* kPreferenceFileName = "prefs.db";

[[nodiscard]] std::filesystem::path ResolveDataFolder(
    const std::optional<std::filesystem::path>& dataOption);

// One running game per data folder: the second copy would overwrite the first one's saves
// with its own stale picture of the profile. An advisory lock on "lintas.lock" in the folder,
// held while the object lives and released by the system however the process ends.
class DataFolderLock {
public:
    // Empty (logged) when another process holds the folder. A folder whose lock file cannot be
    // made at all (read-only media) is not held by anyone and yields a lock that holds nothing.
    [[nodiscard]] static std::optional<DataFolderLock> Acquire(const std::filesystem::path& folder);

    DataFolderLock(DataFolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// Creates the folder when missing and opens its store file; never null.
[[nodiscard]] std::unique_ptr<PreferenceStore> OpenPreferenceStore(
    const std::filesystem::path& dataFolder);

}  // namespace lintas
