// Data folder resolution and opening the player's store with its fallbacks.
#include "platform/prefs/data_folder.h"

#include <fmt/format.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <cstdlib>
#include <system_error>

#include "platform/core/log.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/prefs/sqlite_preference_store.h"

namespace lintas {
namespace {

// Picks the profile folder, guards it with a file lock and opens the store inside it. Trouble on
// the way mostly degrades instead of stopping: no home gives a relative folder, a lock file that
// cannot be made gives a lock holding nothing, and a store that cannot be opened gives one in
// memory. Only a folder locked elsewhere yields an empty result, which the caller has to act on.
// OpenPreferenceStore does not look at the lock, so acquire it first and keep it alive while the
// store is in use.
std::optional<std::filesystem::path> HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return std::nullopt;
}

}  // namespace

// An empty option counts as not given. With XDG_DATA_HOME=/srv/data the result is
// /srv/data/lintas; with a relative "data" the home folder decides instead.
std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& dataOption) {
    if (dataOption && !dataOption->empty()) return *dataOption;
    // The XDG rules ignore a relative data home.
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "lintas";
    if (auto home = HomeFolder()) return *home / ".local" / "share" / "lintas";
    Log::Warning("No home folder: keeping the profile in ./lintas");
    return "lintas";
}

std::optional<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder) {
    std::error_code error;
    // The error is not checked here because a missing folder makes the open below fail, and that
    // is logged.
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = folder / "lintas.lock";
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Warning(fmt::format("Cannot make the lock file {}: {}; not guarding the folder",
                                 file.string(), std::strerror(errno)));
        return DataFolderLock(-1);
    }
    // LOCK_NB makes a second copy fail at once with EWOULDBLOCK instead of waiting for the first
    // to quit. The lock lasts as long as the descriptor stays open, so the returned object keeps
    // it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may overwrite errno.
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) {
            Log::Error(fmt::format(
                "Another copy of Lintas is running on the data folder {}; close it first",
                folder.string()));
            return std::nullopt;
        }
        Log::Warning(fmt::format("Cannot lock {}: {}; not guarding the folder", file.string(),
                                 std::strerror(why)));
        return DataFolderLock(-1);
    }
    return DataFolderLock(fd);
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far is released before the other one is taken over; the -1 left in
        // `other` keeps its destructor from closing the descriptor now owned here.
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::filesystem::path& dataFolder) {
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    // A folder that already exists is no error. A null store from Open falls through to the memory
    // store below.
    if (error) {
        Log::Error(fmt::format("Cannot create the data folder {}: {}", dataFolder.string(),
                               error.message()));
    } else if (auto store = SqlitePreferenceStore::Open(dataFolder / kPreferenceFileName)) {
        return store;
    }
    Log::Error("The profile is kept in memory for this run and will not be saved");
    return std::make_unique<MemoryPreferenceStore>();
}

}  // namespace lintas
