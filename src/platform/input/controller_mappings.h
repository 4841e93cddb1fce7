// Controller mappings in the community database's line format (gamecontrollerdb.txt):
//   GUID,name,element:binding,...,platform:Linux,
// one pad per line, '#' starting a comment. Lines for other platforms are left out quietly;
// a broken line is skipped with one warning naming its number and what is wrong, and the
// rest still load. Depends on SDL2 (only to hand the lines over) and the core log.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lintas {

// The file's name in the player's data folder.
inline constexpr const char* kControllerMappingFile = "gamecontrollerdb.txt";

struct ParsedMappings {
    std::vector<std::string> lines;     // well-formed mappings for this platform, as written
    std::vector<std::string> problems;  // "line 7: ..." for each line skipped as broken
};

// Checks every line of `text` for `platform` ("Linux").
[[nodiscard]] ParsedMappings ParseControllerMappings(std::string_view text,
                                                     std::string_view platform);

// Reads the file, warns once per broken line and gives SDL the rest; the number SDL took.
// A missing file is no error: the mappings SDL carries serve.
int LoadControllerMappings(const std::filesystem::path& file);

}  // namespace lintas
