// SqlitePreferenceStore: opening with recovery, the mirror load and the durable writes.
#include "platform/prefs/sqlite_preference_store.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <ctime>
#include <limits>
#include <system_error>

#include "platform/core/log.h"

namespace lintas {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) "
    "STRICT, WITHOUT ROWID";

// Errors that mean "another copy of the game holds the file", not "the file is broken".
bool IsBusy(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() !=
           std::filesystem::file_type::not_found;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    return std::filesystem::path(file.string() + std::string(suffix));
}

}  // namespace

std::filesystem::path MoveStoreAside(const std::filesystem::path& file) {
    std::string base = fmt::format("{}.corrupt-{}", file.string(), UtcStamp());
    std::filesystem::path target(base);
    for (int n = 2; Exists(target); ++n) target = fmt::format("{}-{}", base, n);

    std::error_code error;
    std::filesystem::rename(file, target, error);
    if (error) {
        Log::Error(fmt::format("Preference store: cannot move {} aside: {}", file.string(),
                               error.message()));
        return {};
    }
    // The WAL may hold the newest pages: keep it next to the file it belongs to. One left
    // behind would be replayed into the fresh store, so it goes either way.
    for (std::string_view suffix : {"-wal", "-shm"}) {
        std::filesystem::path companion = WithSuffix(file, suffix);
        if (!Exists(companion)) continue;
        std::filesystem::rename(companion, WithSuffix(target, suffix), error);
        if (error) std::filesystem::remove(companion, error);
    }
    return target;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(
    const std::filesystem::path& file) {
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(file));
    OpenResult result = store->Connect();
    if (result == OpenResult::kOk) return store;
    if (result == OpenResult::kBusy) {
        Log::Error(fmt::format("Preference store {} is in use by another process", file.string()));
        return nullptr;
    }
    if (!Exists(file)) return nullptr;  // Connect already said why a new file failed.

    std::filesystem::path moved = MoveStoreAside(file);
    if (moved.empty()) return nullptr;
    Log::Warning(fmt::format(
        "Preference store {} was corrupt or unreadable; moved it to {} and started a fresh "
        "profile",
        file.string(), moved.string()));
    if (store->Connect() == OpenResult::kOk) return store;
    return nullptr;
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    Close();
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Connect() {
    Close();
    mirror_.Clear();
    int code =
        sqlite3_open_v2(file_.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](std::string_view step) {
        int error = db_ ? sqlite3_extended_errcode(db_) : code;
        Log::Warning(fmt::format("Preference store {}: {} failed: {}", file_.string(), step,
                                 db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)));
        Close();
        return IsBusy(error) ? OpenResult::kBusy : OpenResult::kUnusable;
    };
    if (code != SQLITE_OK) return fail("open");
    if (sqlite3_db_readonly(db_, "main") == 1) {
        Log::Warning(fmt::format("Preference store {} cannot be written", file_.string()));
        Close();
        return OpenResult::kUnusable;
    }

    sqlite3_busy_timeout(db_, 250);
    // WAL with FULL sync: each commit is appended to the log and synced before the call
    // returns, so neither a killed process nor a power cut loses a completed write.
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("WAL mode");
    if (sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("synchronous mode");

    std::string check;
    auto keepFirst = [](void* out, int, char** values, char**) {
        auto* text = static_cast<std::string*>(out);
        if (text->empty() && values[0]) *text = values[0];
        return 0;
    };
    if (sqlite3_exec(db_, "PRAGMA quick_check", keepFirst, &check, nullptr) != SQLITE_OK)
        return fail("integrity check");
    if (check != "ok") {
        Log::Warning(
            fmt::format("Preference store {}: integrity check says {}", file_.string(), check));
        Close();
        return OpenResult::kUnusable;
    }
    if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("creating the table");
    if (!LoadMirror()) return fail("reading the profile");
    if (!Prepare()) return fail("preparing statements");
    return OpenResult::kOk;
}

bool SqlitePreferenceStore::LoadMirror() {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &select, nullptr) != SQLITE_OK)
        return false;
    int code;
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                        sqlite3_column_bytes(select, 0));
        int type = sqlite3_column_type(select, 1);
        sqlite3_int64 number = sqlite3_column_int64(select, 1);
        if (type == SQLITE_INTEGER && number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max()) {
            mirror_.Set(key, static_cast<std::int32_t>(number));
        } else if (type == SQLITE_TEXT) {
            mirror_.Set(key,
                        std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                                    sqlite3_column_bytes(select, 1)));
        } else {
            Log::Warning(
                fmt::format("Preference store: key \"{}\" holds neither a 32-bit "
                            "integer nor a string; it reads as absent",
                            key));
        }
    }
    sqlite3_finalize(select);
    return code == SQLITE_DONE;
}

bool SqlitePreferenceStore::Prepare() {
    return sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1,
                              SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1,
                              SQLITE_PREPARE_PERSISTENT, &delete_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db_, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT, &deleteAll_,
                              nullptr) == SQLITE_OK;
}

void SqlitePreferenceStore::Close() {
    for (sqlite3_stmt** statement : {&upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// Each statement runs on its own in autocommit mode: one transaction per write. The mirror
// is updated even when the disk refuses, so the rest of this run still sees the value.
void SqlitePreferenceStore::Run(sqlite3_stmt* statement, std::string_view what) {
    if (sqlite3_step(statement) != SQLITE_DONE) {
        Log::Error(fmt::format("Preference store {}: {} not saved: {}", file_.string(), what,
                               sqlite3_errmsg(db_)));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

void SqlitePreferenceStore::Write(std::string_view key, const PrefValue& value) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(upsert_, 2, *number);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    Run(upsert_, fmt::format("key \"{}\"", key));
}

void SqlitePreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    Write(key, value);
    mirror_.Set(key, value);
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    PrefValue text{std::string(value)};
    Write(key, text);
    mirror_.Set(key, std::move(text));
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    Run(delete_, fmt::format("deleting key \"{}\"", key));
    mirror_.Erase(key);
}

void SqlitePreferenceStore::DeleteAll() {
    Run(deleteAll_, "deleting every key");
    mirror_.Clear();
}

void SqlitePreferenceStore::Save() {
    // Writes are synced already; this folds the log into the main file so the profile is
    // one self-contained file again (at quit, or before copying it).
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) !=
        SQLITE_OK) {
        Log::Warning(fmt::format("Preference store {}: checkpoint failed: {}", file_.string(),
                                 sqlite3_errmsg(db_)));
    }
}

}  // namespace lintas
