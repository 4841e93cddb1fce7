// Field reads for console requests.
#include "app/console_request.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/core/field_codec.h"

namespace lintas::request {

// The reference points into the request and must not outlive it. A field set to null counts as
// present; the typed reads then refuse it as the wrong kind.
const nlohmann::json& Required(const nlohmann::json& r, const char* field) {
    auto it = r.find(field);
    if (it == r.end()) throw ConsoleError(fmt::format("missing field '{}'", field));
    return *it;
}

std::string String(const nlohmann::json& r, const char* field) {
    const nlohmann::json& v = Required(r, field);
    if (!v.is_string()) throw ConsoleError(fmt::format("'{}' must be a text", field));
    return v.get<std::string>();
}

double Number(const nlohmann::json& r, const char* field) {
    const nlohmann::json& v = Required(r, field);
    if (!v.is_number()) throw ConsoleError(fmt::format("'{}' must be a number", field));
    return v.get<double>();
}

int WholeNumber(const nlohmann::json& r, const char* field) {
    const double v = Number(r, field);
    // 3.0 passes and 3.5 does not. The range is checked before the cast, since converting a double
    // outside int's range is undefined. NaN differs from itself, so the first comparison catches
    // it.
    if (v != std::floor(v) || v < -2147483648.0 || v > 2147483647.0)
        throw ConsoleError(fmt::format("'{}' must be a whole number", field));
    return static_cast<int>(v);
}

bool Bool(const nlohmann::json& r, const char* field) {
    const nlohmann::json& v = Required(r, field);
    // There is no conversion: 1 and "true" are refused.
    if (!v.is_boolean()) throw ConsoleError(fmt::format("'{}' must be true or false", field));
    return v.get<bool>();
}

// Throws when nothing is found, so handlers can use the reference unchecked.
GameObject& Object(const nlohmann::json& r) {
    const std::string path = String(r, "path");
    GameObject* object = ResolveObjectPath(path);
    if (!object) throw ConsoleError(fmt::format("no object at '{}'", path));
    return *object;
}

}  // namespace lintas::request
