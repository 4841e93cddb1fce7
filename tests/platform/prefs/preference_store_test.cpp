// The store contract, run against both backends, and what survives reopening the file.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

#include "platform/prefs/memory_preference_store.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/sqlite_preference_store.h"
#include "support/temp_folder.h"

namespace lintas {
namespace {

struct Backend {
    const char* name;
    // Both backends share this signature so that one fixture can open either; the memory backend
    // ignores the path.
    std::function<std::unique_ptr<PreferenceStore>(const std::filesystem::path&)> open;
};
void PrintTo(const Backend& c, std::ostream* os) {
    *os << c.name;
}

class StoreContract : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override { store_ = GetParam().open(folder_ / "prefs.db"); }
    // Declared before store_, so it is destroyed after it: the store lets go of its file while the
    // folder still exists.
    testing::TempFolder folder_;
    std::unique_ptr<PreferenceStore> store_;
};

TEST_P(StoreContract, AbsentKeysReadAsTheDefault) {
    EXPECT_FALSE(store_->HasKey("Currency"));
    EXPECT_EQ(store_->GetInt("Currency", 0), 0);
    // A different default on the same key shows two things: the argument is what comes back, and
    // the read above did not store its 0.
    EXPECT_EQ(store_->GetInt("Currency", 42), 42);
    EXPECT_EQ(store_->GetString("KotaAsal", ""), "");
    EXPECT_EQ(store_->GetString("KotaAsal", "Jakarta"), "Jakarta");
}

TEST_P(StoreContract, ValuesRoundTripExactly) {
    // The length is needed: built from the bare literal, the string would stop at the NUL and hold
    // just "a", and the test would prove nothing about embedded zeros.
    const std::string withNul("a\0b", 3);
    // Both ends of the 32-bit range, so a backend that narrows a value or loses its sign fails
    // here.
    store_->SetInt("max", INT32_MAX);
    store_->SetInt("min", INT32_MIN);
    store_->SetString("empty", "");
    store_->SetString("path", "/home/pemain/Gambar/bus \"biru\".png");
    store_->SetString("nul", withNul);
    // The empty string is an ordinary key, not a marker for "no key".
    store_->SetString("", "empty key");

    EXPECT_EQ(store_->GetInt("max", 0), INT32_MAX);
    EXPECT_EQ(store_->GetInt("min", 0), INT32_MIN);
    EXPECT_TRUE(store_->HasKey("empty"));
    // The non-empty default tells a stored empty string from an absent key, which would read as
    // "default".
    EXPECT_EQ(store_->GetString("empty", "default"), "");
    EXPECT_EQ(store_->GetString("path", ""), "/home/pemain/Gambar/bus \"biru\".png");
    EXPECT_EQ(store_->GetString("nul", ""), withNul);
    EXPECT_EQ(store_->GetString("", ""), "empty key");
}

TEST_P(StoreContract, KeysAreExact) {
    // The near misses cover a longer key with the same prefix, another letter case and a trailing
    // space. A lookup by prefix, or one that folds case or trims, would find Car1 for one of them.
    store_->SetInt("Car1", 3);
    EXPECT_FALSE(store_->HasKey("Car10"));
    EXPECT_FALSE(store_->HasKey("car1"));
    EXPECT_FALSE(store_->HasKey("Car1 "));
    store_->SetString("KotaAsal", "Solo");
    EXPECT_EQ(store_->GetString("kotaasal", "none"), "none");
}

TEST_P(StoreContract, AKeyHoldsOneValueOfOneType) {
    store_->SetInt("Setir", 7);
    store_->SetString("Setir", "Tilt");
    // Reading with the wrong type gives the default, with no conversion and no trace of the
    // earlier 7.
    EXPECT_EQ(store_->GetInt("Setir", -1), -1);
    EXPECT_EQ(store_->GetString("Setir", ""), "Tilt");
    store_->SetInt("Setir", 9);
    EXPECT_EQ(store_->GetString("Setir", "none"), "none");
    EXPECT_EQ(store_->GetInt("Setir", 0), 9);
    // Three writes under one key leave one entry. A backend keeping integers and strings apart
    // without clearing the other kind would report two.
    EXPECT_EQ(store_->Entries().size(), 1u);
}

TEST_P(StoreContract, DeletingOneKeyAndEveryKey) {
    store_->SetInt("Car0", 3);
    store_->SetString("Gambar0", "/tmp/a.png");
    store_->SetInt("Currency", 500);
    store_->DeleteKey("Gambar0");
    // Deleting an unknown key is allowed and changes nothing.
    store_->DeleteKey("never written");
    EXPECT_FALSE(store_->HasKey("Gambar0"));
    EXPECT_TRUE(store_->HasKey("Car0"));

    store_->DeleteAll();
    EXPECT_TRUE(store_->Entries().empty());
    // Clearing must leave a store that still takes writes, not one that is closed or lacks its
    // table.
    store_->SetInt("Currency", 10000000);
    EXPECT_EQ(store_->GetInt("Currency", 0), 10000000);
}

TEST_P(StoreContract, EntriesAreSortedByKey) {
    // Written out of key order, so a backend that returned entries in the order of insertion would
    // put KotaTujuan first and fail.
    store_->SetString("KotaTujuan", "Bandung");
    store_->SetInt("Car0", 3);
    store_->SetInt("Currency", 10);
    auto entries = store_->Entries();
    // An assertion, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].first, "Car0");
    EXPECT_EQ(entries[1].first, "Currency");
    EXPECT_EQ(entries[2].first, "KotaTujuan");
    // std::get throws if the variant holds the other type, so this checks the stored type along
    // with the value.
    EXPECT_EQ(std::get<std::string>(entries[2].second), "Bandung");
    EXPECT_EQ(std::get<std::int32_t>(entries[1].second), 10);
}

INSTANTIATE_TEST_SUITE_P(
    Backends, StoreContract,
    ::testing::Values(
        Backend{"Memory",
                [](const std::filesystem::path&) -> std::unique_ptr<PreferenceStore> {
                    return std::make_unique<MemoryPreferenceStore>();
                }},
        Backend{"Sqlite",
                [](const std::filesystem::path& file) -> std::unique_ptr<PreferenceStore> {
                    return SqlitePreferenceStore::Open(file);
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteStore, EveryOperationSurvivesReopening) {
    testing::TempFolder folder;
    // The inner scope destroys the first store, so the second can know nothing but what reached
    // the disk.
    const auto file = folder / "prefs.db";
    {
        auto store = SqlitePreferenceStore::Open(file);
        ASSERT_NE(store, nullptr);
        store->SetInt("Currency", 10000000);
        store->SetInt("Car0", 3);
        store->SetString("KotaAsal", "Yogyakarta");
        store->SetString("Setir", "Tombol");
        store->DeleteKey("Setir");
        // KotaAsal goes from string to integer to string; the file must keep the last write, not
        // the last one of some type.
        store->SetInt("KotaAsal", 1);  // replaces the string
        store->SetString("KotaAsal", "Malang");
    }
    auto store = SqlitePreferenceStore::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Currency", 0), 10000000);
    EXPECT_EQ(store->GetInt("Car0", 0), 3);
    EXPECT_EQ(store->GetString("KotaAsal", ""), "Malang");
    EXPECT_FALSE(store->HasKey("Setir"));
    // Currency, Car0 and KotaAsal remain; Setir was deleted, and the type changes of KotaAsal
    // added no extra row.
    EXPECT_EQ(store->Entries().size(), 3u);

    store->DeleteAll();
    store->Save();
    // Closed before the file is opened again, so that the emptiness is read from disk and not
    // shared with a live connection.
    store.reset();
    EXPECT_TRUE(SqlitePreferenceStore::Open(file)->Entries().empty());
}

TEST(SqliteStore, SaveFoldsTheLogIntoTheFile) {
    testing::TempFolder folder;
    const auto file = folder / "prefs.db";
    auto store = SqlitePreferenceStore::Open(file);
    store->SetInt("Currency", 1);
    // SQLite appends commits to this write-ahead log until a checkpoint copies them into the main
    // file. A non-empty log shows that Save has something to fold.
    EXPECT_GT(std::filesystem::file_size(folder / "prefs.db-wal"), 0u);
    store->Save();
    // The log must be cut to zero bytes but still exist while the store is open: file_size throws
    // for a missing file.
    EXPECT_EQ(std::filesystem::file_size(folder / "prefs.db-wal"), 0u);
    EXPECT_EQ(store->GetInt("Currency", 0), 1);
}

TEST(PlayerPrefsFacade, ServesTheInstalledStore) {
    auto installed = std::make_unique<MemoryPreferenceStore>();
    installed->SetString("KotaAsal", "Solo");
    // The installed store is shared by the static calls, so the one it displaces is held here and
    // put back at the end for tests that run later in this process.
    auto previous = PlayerPrefs::Use(std::move(installed));

    EXPECT_EQ(PlayerPrefs::GetString("KotaAsal"), "Solo");
    EXPECT_EQ(PlayerPrefs::GetInt("CarID"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("CarID", 5), 5);
    PlayerPrefs::SetInt("CarID", 2);
    // Read through the store itself, to show that the static setter wrote into it.
    EXPECT_EQ(PlayerPrefs::store().GetInt("CarID", 0), 2);

    // Null puts a fresh in-memory store in place rather than leaving nothing.
    PlayerPrefs::Use(nullptr);
    // KotaAsal was set in the store just replaced, so its absence proves that another one now
    // serves.
    EXPECT_FALSE(PlayerPrefs::HasKey("KotaAsal"));
    PlayerPrefs::Use(std::move(previous));
}

}  // namespace
}  // namespace lintas
