// Command-line options of the lintas executable and their parser (ours: a few flags, numbers
// and paths need no library). Depends on the standard library only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lintas {

struct Options {
    bool headless = false;
    bool control = false;                         // --control: console requests on stdin
    std::optional<std::filesystem::path> script;  // --script FILE: console requests from a file
    bool window = false;  // --window: the console's requests drive a window on the real clock
    std::optional<std::filesystem::path> data;    // --data DIR: the profile's folder
    std::vector<std::filesystem::path> content;   // --content DIR: scene folders searched first
    std::optional<int> frames;                    // --frames N: run N frames, then exit
    std::optional<std::uint32_t> seed;            // --seed N: fixes all randomness
    bool benchmark = false;                       // --benchmark: the fixed timed trip
    bool render = false;                          // --render: the benchmark draws every frame
    bool demo = false;                            // --demo: the profile's trip, autopiloted
    bool noScreenshots = false;                   // --no-screenshots: the demo renders nothing
    bool driveFeel = false;                       // --drive-feel: each vehicle's figures
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string UsageText();
// "lintas <version>", from the project's version in the build.
std::string VersionText();

}  // namespace lintas
