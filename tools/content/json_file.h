// JSON files for the generators: read with a clear line on failure, written (folders made)
// indented for people or compact for files the game parses on every load. Failures are
// reported on stderr as "<tool>: ...". Depends on nlohmann-json.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace lintas::content {

inline constexpr int kCompactJson = -1;

[[nodiscard]] std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file,
                                                         std::string_view tool);
bool WriteJsonFile(const nlohmann::json& j, const std::filesystem::path& file,
                   std::string_view tool, int indent = 1);

}  // namespace lintas::content
