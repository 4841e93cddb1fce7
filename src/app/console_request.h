// What the console's op handlers share: the error a bad request raises (its text becomes the
// reply's "error") and typed reads of request fields that raise it with a message saying
// which field is missing or of the wrong kind. Depends on nlohmann-json.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace lintas {

class GameObject;

struct ConsoleError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace request {

const nlohmann::json& Required(const nlohmann::json& r, const char* field);
std::string String(const nlohmann::json& r, const char* field);
double Number(const nlohmann::json& r, const char* field);
int WholeNumber(const nlohmann::json& r, const char* field);
bool Bool(const nlohmann::json& r, const char* field);
// The object at the request's "path" ("Scene/Root/Child"), inactive ones included.
GameObject& Object(const nlohmann::json& r);

}  // namespace request
}  // namespace lintas
