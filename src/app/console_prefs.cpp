// The console's profile ops: every stored key, and writes and deletes of one key. Writes go
// through the store the game uses, so they are on disk when the reply is sent.
#include <fmt/format.h>

#include "app/console.h"
#include "app/console_request.h"
#include "platform/prefs/player_prefs.h"

namespace lintas {
namespace {

using nlohmann::json;

// A write the disk refused is an error to the caller, not an ok.
json Saved() {
    if (std::string error = PlayerPrefs::store().WriteError(); !error.empty())
        throw ConsoleError(error);
    return json::object();
}

}  // namespace

void Console::AddPrefsOps() {
    ops_["prefs"] = [](const json&) {
        json ints = json::object(), strings = json::object();
        for (const auto& [key, value] : PlayerPrefs::store().Entries()) {
            if (const auto* i = std::get_if<std::int32_t>(&value))
                ints[key] = *i;
            else
                strings[key] = std::get<std::string>(value);
        }
        return json{{"ints", ints}, {"strings", strings}};
    };
    ops_["prefsSet"] = [](const json& r) {
        const std::string key = request::String(r, "key");
        if (key.empty()) throw ConsoleError("'key' must not be empty");
        const bool hasInt = r.contains("int"), hasString = r.contains("string");
        if (hasInt == hasString) throw ConsoleError("prefsSet needs one of 'int' or 'string'");
        if (hasInt)
            PlayerPrefs::SetInt(key, request::WholeNumber(r, "int"));
        else
            PlayerPrefs::SetString(key, request::String(r, "string"));
        return Saved();
    };
    ops_["prefsDelete"] = [](const json& r) {
        PlayerPrefs::DeleteKey(request::String(r, "key"));
        return Saved();
    };
}

}  // namespace lintas
