// GameFiles: the installed layout first, then the build tree's folders.
#include "app/game_files.h"

#include <SDL.h>

#include "platform/core/log.h"

namespace lintas {

// Settles once per process where content and assets are read from. Get starts with the build-time
// folders, and InstalledAt overwrites them only if both the scenes folder and map.json exist, so a
// partial install leaves the build folders in place.
bool GameFiles::InstalledAt(const std::filesystem::path& prefix, GameFiles& out) {
    const std::filesystem::path share = prefix / "share" / "lintas";
    std::error_code error;
    if (!std::filesystem::is_directory(share / "content" / "scenes", error) ||
        !std::filesystem::is_regular_file(share / "assets" / "map.json", error))
        return false;
    out = {share / "content", share / "assets"};
    return true;
}

const GameFiles& GameFiles::Get() {
    static const GameFiles files = [] {
        GameFiles found{LINTAS_CONTENT_FOLDER, std::filesystem::path(LINTAS_SOURCE_FOLDER) / "assets"};
        if (char* base = SDL_GetBasePath()) {
            // SDL's path ends in a separator, so the first parent_path drops only that: /usr/bin/
            // becomes /usr/bin, then /usr.
            const std::filesystem::path bin(base);
            SDL_free(base);
            if (InstalledAt(bin.parent_path().parent_path(), found))
                Log::Info("Game files from " + found.content.parent_path().string());
        }
        return found;
    }();
    return files;
}

}  // namespace lintas
