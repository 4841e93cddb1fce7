// The player's persistent key-value store: 32-bit integers and strings under exact keys.
// Two backends implement it (SQLite file, in-memory); PlayerPrefs is the facade game code uses.
// Depends on nothing but the standard library.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace lintas {

// A key holds exactly one value; writing an int over a string key replaces it.
using PrefValue = std::variant<std::int32_t, std::string>;

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    [[nodiscard]] virtual bool HasKey(std::string_view key) const = 0;
    [[nodiscard]] virtual bool HasInt(std::string_view key) const = 0;
    // Defaults are returned when the key is absent or holds the other type.
    [[nodiscard]] virtual std::int32_t GetInt(std::string_view key,
                                              std::int32_t defaultValue) const = 0;
    [[nodiscard]] virtual std::string GetString(std::string_view key,
                                                std::string_view defaultValue) const = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Every write is durable when it returns; Save only compacts what the backend keeps.
    virtual void Save() = 0;
    // Empty while every write so far is on disk; else why the newest is not. Values read back
    // as written for the rest of the run either way, and a refused write is tried again.
    [[nodiscard]] virtual std::string WriteError() const { return {}; }
    // Whether the key held a value that could not be read when the store was opened: that
    // key alone was reset (removed); the rest of the profile stands.
    [[nodiscard]] virtual bool WasReset(std::string_view key) const {
        (void)key;
        return false;
    }
    // Every stored key with its value, sorted by key (for the console and tests).
    [[nodiscard]] virtual std::vector<std::pair<std::string, PrefValue>> Entries() const = 0;
};

}  // namespace lintas
