// The in-memory map both store backends read from: exact keys, lookups without allocating.
// Depends on preference_store.h.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/prefs/preference_store.h"

namespace lintas {

// Maps each exact key to one int or string and answers typed reads without converting between the
// two. Lookups take a string_view straight to the map through the transparent hash, and a key
// string is built only when Set adds a new key.
struct PrefKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
        return std::hash<std::string_view>{}(key);
    }
};

class PrefMirror {
public:
    [[nodiscard]] bool Has(std::string_view key) const { return map_.find(key) != map_.end(); }

    [[nodiscard]] bool HasInt(std::string_view key) const {
        auto it = map_.find(key);
        return it != map_.end() && std::holds_alternative<std::int32_t>(it->second);
    }
    [[nodiscard]] std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const {
        auto it = map_.find(key);
        if (it == map_.end()) return defaultValue;
        // Null when the key holds a string: with "7" stored as text and a default of 3, the result
        // is 3.
        const auto* value = std::get_if<std::int32_t>(&it->second);
        return value ? *value : defaultValue;
    }

    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue) const {
        auto it = map_.find(key);
        if (it == map_.end()) return std::string(defaultValue);
        const auto* value = std::get_if<std::string>(&it->second);
        return value ? *value : std::string(defaultValue);
    }

    void Set(std::string_view key, PrefValue value) {
        auto it = map_.find(key);
        if (it == map_.end()) {
            map_.emplace(std::string(key), std::move(value));
        } else {
            // Replaces the whole variant, so the value's type may change along with it.
            it->second = std::move(value);
        }
    }

    void Erase(std::string_view key) {
        auto it = map_.find(key);
        if (it != map_.end()) map_.erase(it);
    }

    void Clear() { map_.clear(); }

    // Returns a sorted copy, as the hash map has no order of its own; later changes to the mirror
    // do not show in it.
    [[nodiscard]] std::vector<std::pair<std::string, PrefValue>> SortedEntries() const;

private:
    // Finding by string_view needs both the transparent hash and std::equal_to<>; without either
    // one, find would require a std::string.
    std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>> map_;
};

}  // namespace lintas
