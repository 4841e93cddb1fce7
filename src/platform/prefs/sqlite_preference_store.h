// The player's profile on disk: one SQLite file in WAL mode, one transaction per write,
// reads served from a mirror loaded at open. A file that SQLite reports as damaged (or
// something that is no file at all where the store belongs) is moved aside under a
// timestamped name and replaced by a fresh store. An intact file that cannot be written is
// used read-only; one that cannot be read is left alone. A write the disk refuses is kept
// and tried again before the next one.
// Depends on SQLite, pref_mirror.h and the core log.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>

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
    [[nodiscard]] bool HasInt(std::string_view key) const override { return mirror_.HasInt(key); }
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
    [[nodiscard]] std::string WriteError() const override { return writeError_; }
    [[nodiscard]] bool WasReset(std::string_view key) const override;

    [[nodiscard]] const std::filesystem::path& file() const { return file_; }
    [[nodiscard]] bool readOnly() const { return readOnly_; }

private:
    // kDamaged: SQLite says the file is broken, or no regular file stands where the store
    // belongs. kUnusable: an intact file that cannot be read, or a new one that cannot be made.
    enum class OpenResult { kOk, kUnusable, kDamaged, kBusy };
    // A change not yet on disk; no value means the key was deleted.
    using Change = std::optional<PrefValue>;

    SqlitePreferenceStore(std::filesystem::path file) : file_(std::move(file)) {}
    OpenResult Connect();
    OpenResult Classify(int error) const;
    bool Prepare();
    bool LoadMirror();
    void ResetUnreadable(const std::vector<std::string>& keys);
    void Close();
    void Store(std::string_view key, const Change& change);
    bool WriteUnsaved();
    bool Write(std::string_view key, const Change& change);
    bool Run(sqlite3_stmt* statement, std::string_view what);

    std::filesystem::path file_;
    bool readOnly_ = false;
    std::string writeError_;
    std::vector<std::string> resetKeys_;
    std::map<std::string, Change, std::less<>> unsaved_;
    bool unsavedDeleteAll_ = false;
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
