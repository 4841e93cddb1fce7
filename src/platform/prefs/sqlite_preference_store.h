// The player's profile on disk: one SQLite file in WAL mode, one transaction per write,
// reads served from a mirror loaded at open. A file that is corrupt or cannot be read is
// moved aside under a timestamped name and replaced by a fresh store.
// Depends on SQLite, pref_mirror.h and the core log.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/prefs/pref_mirror.h"
#include "platform/prefs/preference_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace lintas {

class SqlitePreferenceStore final : public PreferenceStore {
public:
    // Null only when no usable file can be made at all (the reason is logged).
    [[nodiscard]] static std::unique_ptr<SqlitePreferenceStore> Open(
        const std::filesystem::path& file);

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    [[nodiscard]] bool HasKey(std::string_view key) const override { return mirror_.Has(key); }
    [[nodiscard]] std::int32_t GetInt(std::string_view key,
                                      std::int32_t defaultValue) const override {
        return mirror_.GetInt(key, defaultValue);
    }
    [[nodiscard]] std::string GetString(std::string_view key,
                                        std::string_view defaultValue) const override {
        return mirror_.GetString(key, defaultValue);
    }
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override;
    [[nodiscard]] std::vector<std::pair<std::string, PrefValue>> Entries() const override {
        return mirror_.SortedEntries();
    }

    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

private:
    enum class OpenResult { kOk, kUnusable, kBusy };

    SqlitePreferenceStore(std::filesystem::path file) : file_(std::move(file)) {}
    OpenResult Connect();
    bool Prepare();
    bool LoadMirror();
    void Close();
    void Write(std::string_view key, const PrefValue& value);
    void Run(sqlite3_stmt* statement, std::string_view what);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    PrefMirror mirror_;
};

// Moves a broken store file (and its WAL and shared-memory files) aside as
// "<name>.corrupt-YYYYMMDD-HHMMSS[-n]"; returns the new name of the main file, or an empty
// path when nothing could be moved.
std::filesystem::path MoveStoreAside(const std::filesystem::path& file);

}  // namespace lintas
