// A preference store that lives only as long as the process: for unit tests, and the
// fallback when no store file can be opened at all. Depends on pref_mirror.h.
#pragma once

#include "platform/prefs/pref_mirror.h"
#include "platform/prefs/preference_store.h"

namespace lintas {

class MemoryPreferenceStore final : public PreferenceStore {
public:
    [[nodiscard]] bool HasKey(std::string_view key) const override { return mirror_.Has(key); }
    [[nodiscard]] bool HasInt(std::string_view key) const override { return mirror_.HasInt(key); }
    [[nodiscard]] std::int32_t GetInt(std::string_view key,
                                      std::int32_t defaultValue) const override {
        return mirror_.GetInt(key, defaultValue);
    }
    [[nodiscard]] std::string GetString(std::string_view key,
                                        std::string_view defaultValue) const override {
        return mirror_.GetString(key, defaultValue);
    }
    void SetInt(std::string_view key, std::int32_t value) override { mirror_.Set(key, value); }
    void SetString(std::string_view key, std::string_view value) override {
        mirror_.Set(key, std::string(value));
    }
    void DeleteKey(std::string_view key) override { mirror_.Erase(key); }
    void DeleteAll() override { mirror_.Clear(); }
    void Save() override {}
    [[nodiscard]] std::vector<std::pair<std::string, PrefValue>> Entries() const override {
        return mirror_.SortedEntries();
    }

private:
    PrefMirror mirror_;
};

}  // namespace lintas
