/*
 * Resolves the path of one of the game's own shared libraries, trying the installed location
 * before the build's copy, and returns the first handle dlopen gives.
 */
#include "platform/core/game_module.h"

#include <dlfcn.h>

#include <system_error>
#include <vector>

namespace lintas {

void* OpenGameModule(const std::string& fileName, const std::filesystem::path& built) {
    std::vector<std::filesystem::path> places;
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // An executable at /opt/g/bin/game gives /opt/g/lib/lintas: one parent_path() drops the
    // program name, the next drops bin.
    if (!error) places.push_back(exe.parent_path().parent_path() / "lib" / "lintas" / fileName);
    places.push_back(built);
    for (const std::filesystem::path& place : places) {
        std::error_code missing;
        if (!std::filesystem::is_regular_file(place, missing)) continue;
        if (void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
    }
    return nullptr;
}

}  // namespace lintas
