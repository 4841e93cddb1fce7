// The player's own media folders (music, videos, pictures) as the desktop names them: the
// XDG user-dirs file ($XDG_CONFIG_HOME/user-dirs.dirs, else ~/.config/user-dirs.dirs), and
// $HOME/Music, $HOME/Videos, $HOME/Pictures when it says nothing. Empty when even $HOME is
// unknown. The folders are only named here: they may not exist.
// Depends on the standard library.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lintas {

enum class UserFolder { Music, Videos, Pictures };

class UserFolders {
public:
    UserFolders() = delete;

    [[nodiscard]] static std::filesystem::path Get(UserFolder folder);

    // The value of one entry ("XDG_MUSIC_DIR") in user-dirs text, with "$HOME" expanded;
    // nullopt when the text does not set it.
    [[nodiscard]] static std::optional<std::filesystem::path> ParseEntry(std::string_view text,
                                                                         std::string_view key,
                                                                         const std::string& home);
};

}  // namespace lintas
