// Mapping-file checks; see controller_mappings.h.
#include "platform/input/controller_mappings.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <sstream>

#include <fmt/format.h>

#include "platform/core/log.h"

namespace lintas {
namespace {

// Checks a text of controller mappings line by line and hands the good lines to SDL.
// LoadControllerMappings reads the file and calls ParseControllerMappings, which trims each line,
// has Problem test its fields and sorts it into lines to use or problems to report. One bad line
// costs only itself, and lines for another platform are dropped without a word. The helpers work
// on views into the caller's text, so that text must outlive them; lines are copied into strings
// only when kept.
constexpr uintmax_t kMaxFileBytes = 4u << 20;  // the whole database is well under 1 MiB

// clang-format off
constexpr std::array<std::string_view, 27> kElements{
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder",
    "rightshoulder", "dpup", "dpdown", "dpleft", "dpright", "misc1", "paddle1", "paddle2",
    "paddle3", "paddle4", "touchpad", "leftx", "lefty", "rightx", "righty", "lefttrigger",
    "righttrigger"};
// Fields that say something about the line rather than map an element.
constexpr std::array<std::string_view, 5> kNotes{"platform", "crc", "hint", "sdk>=", "sdk<="};
// clang-format on

bool IsHex(std::string_view text) {
    // all_of is true for an empty text, so the caller has to check the length itself.
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

bool IsDigits(std::string_view text) {
    // The empty test is what refuses "h.4" and "h0." in IsJoystickInput, where one side of the dot
    // has no digits.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "b3", "a2", "a2~", "+a1", "-a1", "h0.4".
bool IsJoystickInput(std::string_view v) {
    if (!v.empty() && (v[0] == '+' || v[0] == '-')) v.remove_prefix(1);
    // A kind letter and at least one more character must be left once the sign is gone, so "b" and
    // "+a" are refused here.
    if (v.size() < 2) return false;
    const char kind = v[0];
    v.remove_prefix(1);
    if (kind == 'b') return IsDigits(v);
    if (kind == 'a') {
        // The '~' that inverts an axis is dropped before the digit test: "a2~" leaves "2". On a
        // button or a hat it fails that test.
        if (v.ends_with('~')) v.remove_suffix(1);
        return IsDigits(v);
    }
    if (kind == 'h') {
        // For "h0.4" the kind is already removed, so the dot is at 1, with the hat "0" before it
        // and the mask "4" after it.
        const size_t dot = v.find('.');
        return dot != std::string_view::npos && IsDigits(v.substr(0, dot)) &&
               IsDigits(v.substr(dot + 1));
    }
    return false;
}

bool Known(std::string_view element) {
    // A sign before the element maps half of an axis, as in "+leftx"; the name is looked up
    // without it.
    if (!element.empty() && (element[0] == '+' || element[0] == '-')) element.remove_prefix(1);
    return std::find(kElements.begin(), kElements.end(), element) != kElements.end();
}

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (start <= line.size()) {
        // find gives npos, the largest size_t, when no comma is left, and min turns that into the
        // end of the line.
        const size_t comma = std::min(line.find(',', start), line.size());
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    // "a,b," splits into "a", "b" and an empty field, which is dropped. Just one is dropped, so
    // after ",," an empty field stays and Problem refuses it for having no colon.
    if (!fields.empty() && fields.back().empty()) fields.pop_back();  // the trailing comma
    return fields;
}

// What is wrong with the line, or nothing. `platform` receives the line's platform field.
std::optional<std::string> Problem(std::string_view line, std::string& platform) {
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.size() < 3) return "not a GUID, a name and mappings";
    // The word "xinput" may stand in place of the 32 digits.
    if ((fields[0].size() != 32 || !IsHex(fields[0])) && fields[0] != "xinput")
        return "the GUID is not 32 hex digits";
    if (fields[1].empty()) return "the name is empty";
    int mapped = 0;
    for (size_t i = 2; i < fields.size(); ++i) {
        const std::string_view field = fields[i];
        const size_t colon = field.find(':');
        if (colon == std::string_view::npos || colon == 0)
            return fmt::format("\"{}\" is not element:binding", field);
        const std::string_view element = field.substr(0, colon);
        const std::string_view value = field.substr(colon + 1);
        if (element == "platform") {
            // Set before the later fields are checked, so the caller may use it only when no
            // problem is returned.
            platform = std::string(value);
            continue;
        }
        // Notes are accepted whatever their value, and they do not count as mappings.
        if (std::find(kNotes.begin(), kNotes.end(), element) != kNotes.end()) continue;
        if (!Known(element)) return fmt::format("unknown element \"{}\"", element);
        if (!IsJoystickInput(value))
            return fmt::format("\"{}\" is not a button, axis or hat", value);
        ++mapped;
    }
    // A GUID, a name and "platform:Linux" make three fields and pass the first test, yet map no
    // element.
    if (mapped == 0) return "it maps nothing";
    return std::nullopt;
}

std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    return line;
}

}  // namespace

ParsedMappings ParseControllerMappings(std::string_view text, std::string_view platform) {
    ParsedMappings out;
    int number = 0;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = Trimmed(text.substr(0, end));
        // On a last line without a newline end equals size(), and removing end + 1 characters
        // would run past the view, which is undefined.
        text.remove_prefix(std::min(end + 1, text.size()));
        // Counted before blank lines and comments are skipped, so that the number in a problem
        // matches the file.
        ++number;
        if (line.empty() || line.front() == '#') continue;
        std::string linePlatform;
        // Checked before the platform, so a faulty line is reported even when it is meant for
        // another one.
        if (const auto problem = Problem(line, linePlatform)) {
            out.problems.push_back(fmt::format("line {}: {}", number, *problem));
            continue;
        }
        // A line that names no platform is kept on every platform.
        if (!linePlatform.empty() && linePlatform != platform) continue;
        out.lines.emplace_back(line);
    }
    return out;
}

int LoadControllerMappings(const std::filesystem::path& file) {
    std::error_code error;
    // The error_code overloads report failure without throwing. A missing file is no problem: it
    // gives 0 and no log line.
    if (!std::filesystem::is_regular_file(file, error)) return 0;
    const uintmax_t size = std::filesystem::file_size(file, error);
    // The size is tested before reading because the whole file is then held in memory; exactly
    // 4194304 bytes still pass.
    if (error || size > kMaxFileBytes) {
        Log::Warning(fmt::format("Controller mappings {}: too large or unreadable; not read",
                                 file.string()));
        return 0;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const ParsedMappings parsed = ParseControllerMappings(text.str(), SDL_GetPlatform());
    for (const std::string& problem : parsed.problems)
        Log::Warning(fmt::format("Controller mappings {} {}; skipped", file.string(), problem));
    int taken = 0;
    for (const std::string& line : parsed.lines) {
        // SDL gives 1 for a new mapping, 0 for one that updates a known GUID and -1 for a refusal,
        // so updates count as taken too.
        if (SDL_GameControllerAddMapping(line.c_str()) >= 0)
            ++taken;
        else
            Log::Warning(fmt::format("Controller mappings {}: SDL refused \"{}\": {}",
                                     file.string(), line.substr(0, 60), SDL_GetError()));
    }
    Log::Info(fmt::format("Controller mappings: {} read from {}", taken, file.string()));
    return taken;
}

}  // namespace lintas
