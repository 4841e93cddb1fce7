// A stored balance that cannot be read is not a missing one: it alone starts over, and the
// rest of the profile (cities, owned vehicles, settings) stays.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/sqlite_preference_store.h"
#include "profile/keuangan.h"
#include "support/temp_folder.h"

namespace lintas {
namespace {

// Puts a balance that will not load as an int straight into a preference database, loads it
// through Keuangan, and checks the result in memory and again from the reopened file. The store
// first creates the file and two good keys, a raw SQLite connection then adds the bad row, and
// only after that is the file opened again for the load. Each case supplies one SQL literal and
// the name its test is listed under.
struct BadBalance {
    const char* name;
    const char* sqlValue;
};
void PrintTo(const BadBalance& c, std::ostream* os) {
    *os << c.name;
}

class UnreadableBalance : public ::testing::TestWithParam<BadBalance> {};

TEST_P(UnreadableBalance, ResetsOnlyTheBalance) {
    testing::TempFolder folder;
    const std::filesystem::path file = folder / "prefs.db";
    {
        auto store = SqlitePreferenceStore::Open(file);
        store->SetString("KotaAsal", "Solo");
        store->SetInt("Car3", 3);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The value is pasted in as SQL, so its spelling sets the literal's type: 12.5 is a real and
    // 'lots', quotes included, is text.
    const std::string insert =
        std::string("INSERT INTO prefs VALUES('Currency', ") + GetParam().sqlValue + ")";
    ASSERT_EQ(sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    auto previous = PlayerPrefs::Use(SqlitePreferenceStore::Open(file));
    // Zero differs from the expected 10000000, so the check below cannot pass on a leftover value.
    Keuangan::currency = 0;
    LogCapture log;
    Keuangan::LoadCurrency();
    EXPECT_EQ(Keuangan::currency, 10000000);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    PlayerPrefs::Use(std::move(previous));

    auto reopened = SqlitePreferenceStore::Open(file);
    EXPECT_EQ(reopened->GetInt("Currency", 0), 10000000);
    EXPECT_EQ(reopened->GetString("KotaAsal", ""), "Solo");
    EXPECT_EQ(reopened->GetInt("Car3", 0), 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableBalance,
                         ::testing::Values(BadBalance{"Beyond32Bits", "9000000000"},
                                           BadBalance{"BelowInt32", "-2147483649"},
                                           BadBalance{"Real", "12.5"},
                                           BadBalance{"Text", "'lots'"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lintas
