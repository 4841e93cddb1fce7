/*
 * Reads a file into a parsed JSON value or nothing, and writes a value back as text with a closing
 * newline.
 */
#include "content/json_file.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace lintas::content {

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file,
                                           std::string_view tool) {
    const std::string name(tool);
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read %s\n", name.c_str(), file.c_str());
        return std::nullopt;
    }
    // With exceptions off, bad syntax comes back as a discarded value, tested below.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        std::fprintf(stderr, "%s: %s is not valid JSON\n", name.c_str(), file.c_str());
        return std::nullopt;
    }
    return j;
}

bool WriteJsonFile(const nlohmann::json& j, const std::filesystem::path& file,
                   std::string_view tool, int indent) {
    // A folder that can't be made needs no message of its own: the file then fails to open, and
    // the stream check below reports it.
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::trunc);
    out << j.dump(indent) << '\n';
    if (!out) std::fprintf(stderr, "%s: cannot write %s\n", std::string(tool).c_str(), file.c_str());
    return static_cast<bool>(out);
}

}  // namespace lintas::content
