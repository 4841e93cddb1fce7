// SqlitePreferenceStore: opening with recovery, the mirror load and the durable writes.
#include "platform/prefs/sqlite_preference_store.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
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
    switch (store->Connect()) {
        case OpenResult::kOk: return store;
        case OpenResult::kBusy:
            Log::Error(
                fmt::format("Preference store {} is in use by another process", file.string()));
            return nullptr;
        case OpenResult::kUnusable:
            if (Exists(file))
                Log::Error(fmt::format("Preference store {} cannot be read; it is left as it is",
                                       file.string()));
            return nullptr;
        case OpenResult::kDamaged: break;
    }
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

bool SqlitePreferenceStore::WasReset(std::string_view key) const {
    return std::find(resetKeys_.begin(), resetKeys_.end(), key) != resetKeys_.end();
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Classify(int error) const {
    if (IsBusy(error)) return OpenResult::kBusy;
    const int primary = error & 0xff;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return OpenResult::kDamaged;
    // A folder or a dangling link where the profile belongs holds no profile to keep.
    std::error_code ignored;
    if (Exists(file_) && !std::filesystem::is_regular_file(file_, ignored))
        return OpenResult::kDamaged;
    return OpenResult::kUnusable;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Connect() {
    Close();
    mirror_.Clear();
    readOnly_ = false;
    writeError_.clear();
    int code =
        sqlite3_open_v2(file_.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](std::string_view step) {
        int error = db_ ? sqlite3_extended_errcode(db_) : code;
        Log::Warning(fmt::format("Preference store {}: {} failed: {}", file_.string(), step,
                                 db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)));
        Close();
        return Classify(error);
    };
    if (code != SQLITE_OK) return fail("open");
    readOnly_ = sqlite3_db_readonly(db_, "main") == 1;

    sqlite3_busy_timeout(db_, 250);
    // WAL with FULL sync: each commit is appended to the log and synced before the call
    // returns, so neither a killed process nor a power cut loses a completed write.
    if (!readOnly_) {
        if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK)
            return fail("WAL mode");
        if (sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
            return fail("synchronous mode");
    }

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
        return OpenResult::kDamaged;
    }
    if (readOnly_) {
        if (!LoadMirror()) return fail("reading the profile");
        Close();
        writeError_ = fmt::format(
            "The profile {} cannot be written: changes in this run will not be saved",
            file_.string());
        Log::Warning(fmt::format("Preference store {} is read-only; using it without saving",
                                 file_.string()));
        return OpenResult::kOk;
    }
    if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("creating the table");
    if (!Prepare()) return fail("preparing statements");
    if (!LoadMirror()) return fail("reading the profile");
    return OpenResult::kOk;
}

// A value of a type the store does not hold (a real, a blob, an integer beyond 32 bits) is
// not an absent key: it alone is reset, so nothing that treats a missing key as a new
// profile wipes the rest.
bool SqlitePreferenceStore::LoadMirror() {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &select, nullptr) != SQLITE_OK)
        return false;
    std::vector<std::string> unreadable;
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
                            "integer nor a string; that key alone is reset",
                            key));
            unreadable.push_back(std::move(key));
        }
    }
    sqlite3_finalize(select);
    if (code != SQLITE_DONE) return false;
    ResetUnreadable(unreadable);
    return true;
}

void SqlitePreferenceStore::ResetUnreadable(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        resetKeys_.push_back(key);
        if (!readOnly_) Store(key, std::nullopt);
    }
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

// Each statement runs on its own in autocommit mode: one transaction per write.
bool SqlitePreferenceStore::Run(sqlite3_stmt* statement, std::string_view what) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    if (!done) {
        writeError_ = fmt::format("{} not saved: {}", what, sqlite3_errmsg(db_));
        Log::Error(fmt::format("Preference store {}: {}", file_.string(), writeError_));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

bool SqlitePreferenceStore::Write(std::string_view key, const Change& change) {
    const int size = static_cast<int>(key.size());
    if (!change) {
        sqlite3_bind_text(delete_, 1, key.data(), size, SQLITE_STATIC);
        return Run(delete_, fmt::format("deleting key \"{}\"", key));
    }
    sqlite3_bind_text(upsert_, 1, key.data(), size, SQLITE_STATIC);
    if (const auto* number = std::get_if<std::int32_t>(&*change)) {
        sqlite3_bind_int(upsert_, 2, *number);
    } else {
        const std::string& text = std::get<std::string>(*change);
        sqlite3_bind_text(upsert_, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    return Run(upsert_, fmt::format("key \"{}\"", key));
}

// What the disk refused before goes first, so the store never holds a newer change with an
// older one missing.
bool SqlitePreferenceStore::WriteUnsaved() {
    if (unsavedDeleteAll_) {
        if (!Run(deleteAll_, "deleting every key")) return false;
        unsavedDeleteAll_ = false;
    }
    while (!unsaved_.empty()) {
        auto first = unsaved_.begin();
        if (!Write(first->first, first->second)) return false;
        unsaved_.erase(first);
    }
    return true;
}

// The mirror is updated by the callers even when the disk refuses, so the rest of this run
// still sees the value.
void SqlitePreferenceStore::Store(std::string_view key, const Change& change) {
    if (readOnly_) return;
    if (WriteUnsaved() && Write(key, change)) {
        writeError_.clear();
        return;
    }
    auto it = unsaved_.find(key);
    if (it == unsaved_.end())
        unsaved_.emplace(std::string(key), change);
    else
        it->second = change;
}

void SqlitePreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    Store(key, PrefValue{value});
    mirror_.Set(key, value);
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    PrefValue text{std::string(value)};
    Store(key, text);
    mirror_.Set(key, std::move(text));
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
    Store(key, std::nullopt);
    mirror_.Erase(key);
}

void SqlitePreferenceStore::DeleteAll() {
    mirror_.Clear();
    if (readOnly_) return;
    unsaved_.clear();  // every older change is superseded
    unsavedDeleteAll_ = true;
    if (WriteUnsaved()) writeError_.clear();
}

void SqlitePreferenceStore::Save() {
    if (!db_) return;
    // Writes are synced already; this folds the log into the main file so the profile is
    // one self-contained file again (at quit, or before copying it).
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) !=
        SQLITE_OK) {
        Log::Warning(fmt::format("Preference store {}: checkpoint failed: {}", file_.string(),
                                 sqlite3_errmsg(db_)));
    }
}

}  // namespace lintas
