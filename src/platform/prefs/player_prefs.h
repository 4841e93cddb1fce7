// PlayerPrefs: the process-wide preference store behind static calls, so game code reads
// PlayerPrefs::GetInt("Currency") wherever it is. Main thread only.
// Until a store is installed (the app opens the player's file at start) an in-memory store
// serves, so tests and tools never touch the player's profile by accident.
// Depends on preference_store.h.
#pragma once

#include <functional>
#include <memory>
#include <string>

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
    [[nodiscard]] static bool HasInt(std::string_view key) { return store().HasInt(key); }
    static void SetInt(std::string_view key, std::int32_t value) {
        store().SetInt(key, value);
        CheckWrites();
    }
    static void SetString(std::string_view key, std::string_view value) {
        store().SetString(key, value);
        CheckWrites();
    }
    static void DeleteKey(std::string_view key) {
        store().DeleteKey(key);
        CheckWrites();
    }
    static void DeleteAll() {
        store().DeleteAll();
        CheckWrites();
    }
    static void Save() { store().Save(); }

    // Told once when writes start failing (the store's reason), and again only after a write
    // has gone through in between: the player hears of a lost save without a message a frame.
    using WriteFailureHandler = std::function<void(const std::string& reason)>;
    static void SetWriteFailureHandler(WriteFailureHandler handler);
    static void CheckWrites();

private:
    static std::unique_ptr<PreferenceStore>& current();
};

}  // namespace lintas
