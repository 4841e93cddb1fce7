// scene_folders.cpp - the search path and careful file reading.
#include "platform/scene/scene_folders.h"

#include <fstream>
#include <mutex>
#include <sstream>

namespace lintas {
namespace {

// Far above any real scene; a bigger file is a mistake, not content.
constexpr std::uintmax_t kMaxFileBytes = 256ull * 1024 * 1024;

// A function-local static is built on first use, so a call made while other globals are still
// being set up finds a ready mutex.
std::mutex& PathMutex() {
    static std::mutex mutex;
    return mutex;
}

// Reached only with PathMutex() held; both callers take the lock first.
std::vector<std::filesystem::path>& Folders() {
    static std::vector<std::filesystem::path> folders;
    return folders;
}

// Names come from scene data and the console: never let one climb out of the folders.
bool IsPlainName(const std::string& name) {
    // Both separators are refused on every platform, so "a\b" fails even where a backslash is an
    // ordinary character. An empty name fails too, since it would look for a file called just
    // ".scene.json".
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." &&
           name != "..";
}

// searchPath() returns a copy, so no lock is held while the disk is probed, and a concurrent
// SetSearchPath affects only later lookups.
std::optional<std::filesystem::path> FindFile(const std::string& name, const char* suffix) {
    if (!IsPlainName(name)) return std::nullopt;
    for (const auto& folder : SceneFolders::searchPath()) {
        std::filesystem::path candidate = folder / (name + suffix);
        std::error_code error;
        // The error_code overload makes a missing or unreadable folder count as "not here" instead
        // of throwing, and the search goes on to the next folder.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

}  // namespace

void SceneFolders::SetSearchPath(std::vector<std::filesystem::path> folders) {
    std::lock_guard lock(PathMutex());
    Folders() = std::move(folders);
}

std::vector<std::filesystem::path> SceneFolders::searchPath() {
    std::lock_guard lock(PathMutex());
    return Folders();
}

std::optional<std::filesystem::path> SceneFolders::FindScene(const std::string& name) {
    return FindFile(name, kSceneSuffix);
}

std::optional<std::filesystem::path> SceneFolders::FindPrefab(const std::string& name) {
    return FindFile(name, kPrefabSuffix);
}

std::string SceneFolders::ReadFile(const std::filesystem::path& path) {
    // Errors carry the bare file name, not the full path.
    std::string label = path.filename().string();
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) throw LoadFailure{LoadError{label, "", "cannot read file: " + error.message()}};
    // Checked before opening, so an oversized file never reaches memory.
    if (size > kMaxFileBytes) throw LoadFailure{LoadError{label, "", "file is too large"}};
    std::ifstream stream(path, std::ios::binary);
    if (!stream) throw LoadFailure{LoadError{label, "", "cannot open file"}};
    std::ostringstream text;
    // An empty file sets the fail bit on `text` only; nothing throws and the result is an empty
    // string.
    text << stream.rdbuf();
    return text.str();
}

}  // namespace lintas
