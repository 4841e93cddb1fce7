// user-dirs.dirs lines look like XDG_MUSIC_DIR="$HOME/Music"; only $HOME is expanded there.
#include "platform/device/user_folders.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace lintas {
namespace {

// Names a media folder from the user-dirs file, or from the home folder when that file gives no
// usable answer. Get looks up the key and the fallback name, has ReadUserDirs fetch the whole text
// and passes it to ParseEntry, which works on text alone and touches no files. An unset variable
// and an empty one are treated alike throughout.
struct FolderNames {
    std::string_view key;
    std::string_view fallback;
};

FolderNames NamesOf(UserFolder folder) {
    switch (folder) {
        case UserFolder::Music:
            return {"XDG_MUSIC_DIR", "Music"};
        case UserFolder::Videos:
            return {"XDG_VIDEOS_DIR", "Videos"};
        case UserFolder::Pictures:
            return {"XDG_PICTURES_DIR", "Pictures"};
    }
    return {"", ""};
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // Building a std::string from the null that getenv returns for an unset variable would be
    // undefined.
    return value ? std::string(value) : std::string();
}

std::string ReadUserDirs(const std::string& home) {
    std::filesystem::path config = Environment("XDG_CONFIG_HOME");
    if (config.empty()) {
        if (home.empty()) return {};
        config = std::filesystem::path(home) / ".config";
    }
    std::ifstream in(config / "user-dirs.dirs");
    std::stringstream text;
    // A file that cannot be opened adds nothing here, so the result is an empty text in which
    // ParseEntry finds no entry.
    text << in.rdbuf();
    return text.str();
}

std::string_view Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

}  // namespace

std::optional<std::filesystem::path> UserFolders::ParseEntry(std::string_view text,
                                                             std::string_view key,
                                                             const std::string& home) {
    std::optional<std::filesystem::path> found;
    std::size_t start = 0;
    // The last line needs no newline: for a text of 3 characters without one, end becomes 3 and
    // start 4, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#') continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || Trimmed(line.substr(0, eq)) != key) continue;
        std::string_view value = Trimmed(line.substr(eq + 1));
        // The size test matters for a lone quote, which is both front and back; size() - 2 would
        // wrap around.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        std::string expanded(value);
        // Matches only at the start: with home "/home/me", "$HOME/Music" loses its first 5
        // characters and becomes "/home/me/Music".
        if (expanded.rfind("$HOME", 0) == 0) {
            // Skipping the line keeps a value found earlier for the same key.
            if (home.empty()) continue;
            expanded = home + expanded.substr(5);
        }
        // Only absolute folders are meaningful; the last setting of a key wins, as in a shell.
        if (!expanded.empty() && expanded.front() == '/') found = std::filesystem::path(expanded);
    }
    return found;
}

std::filesystem::path UserFolders::Get(UserFolder folder) {
    const FolderNames names = NamesOf(folder);
    const std::string home = Environment("HOME");
    if (auto configured = ParseEntry(ReadUserDirs(home), names.key, home)) return *configured;
    if (home.empty()) return {};
    return std::filesystem::path(home) / names.fallback;
}

}  // namespace lintas
