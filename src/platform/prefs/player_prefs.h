// PlayerPrefs: the process-wide preference store behind static calls, so game code reads
// PlayerPrefs::GetInt("Currency") wherever it is. Main thread only.
// Until a store is installed (the app opens the player's file at start) an in-memory store
// serves, so tests and tools never touch the player's profile by accident.
// Depends on preference_store.h.
#pragma once

#include <memory>

#include "platform/prefs/preference_store.h"

namespace lintas {

class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    // Replaces the current store (null installs a fresh in-memory one); returns the old one.
    static std::unique_ptr<PreferenceStore> Use(std::unique_ptr<PreferenceStore> store);
    [[nodiscard]] static PreferenceStore& store();

    [[nodiscard]] static bool HasKey(std::string_view key) { return store().HasKey(key); }
    [[nodiscard]] static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) {
        return store().GetInt(key, defaultValue);
    }
    [[nodiscard]] static std::string GetString(std::string_view key,
                                               std::string_view defaultValue = {}) {
        return store().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, std::int32_t value) { store().SetInt(key, value); }
    static void SetString(std::string_view key, std::string_view value) {
        store().SetString(key, value);
    }
    static void DeleteKey(std::string_view key) { store().DeleteKey(key); }
    static void DeleteAll() { store().DeleteAll(); }
    static void Save() { store().Save(); }

private:
    static std::unique_ptr<PreferenceStore>& current();
};

}  // namespace lintas
