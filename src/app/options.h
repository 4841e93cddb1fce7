// Command-line options of the lintas executable and their parser (ours: a few flags and
// numbers need no library). Depends on the standard library only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lintas {

struct Options {
    bool headless = false;
    std::optional<int> frames;          // --frames N: run N frames, then exit
    std::optional<std::uint32_t> seed;  // --seed N: fixes all randomness
    bool help = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace lintas
