// ProgramCache: linked GL programs kept between runs as the driver's own binaries, one file a
// program in a folder of the profile, so a second start skips compiling shaders. A file holds
// a key made of the program's sources and the driver's identity, so a changed shader or a
// new driver builds afresh; a damaged file, one for other sources, or one the driver refuses
// is rebuilt with a warning. Drivers without program binaries (or no folder set) simply
// build every time. Needs a current context. Depends on libepoxy and the standard library.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace lintas {

class ProgramCache {
public:
    // Empty: no cache.
    static void SetFolder(std::filesystem::path folder);
    static const std::filesystem::path& folder();

    // Whether this context can give and take program binaries.
    [[nodiscard]] static bool Supported();
    // The program `name` built from the cached binary for `sources`; 0 when there is none
    // to use (a warning says why when a file was there and could not be used).
    [[nodiscard]] static uint32_t Load(const std::string& name, const std::string& sources);
    // Keeps the linked `program` for the next run; a failure to write is only logged.
    static void Store(const std::string& name, const std::string& sources, uint32_t program);
    // Where `name`'s binary lives.
    [[nodiscard]] static std::filesystem::path FileOf(const std::string& name);
};

}  // namespace lintas
