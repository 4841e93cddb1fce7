// The wallet against a fresh profile: first load, reset, credits and deductions.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "profile/preference_keys.h"
#include "wallet_fixture.h"

namespace lintas {
namespace {

using Wallet = testing::FreshProfile;

// A missing "Currency" key is what marks a profile as new. The load then wipes the whole store,
// including the route written just before it, and starts the balance at 10000000.
TEST_F(Wallet, FirstLoadOnAnEmptyStoreResetsTheProfile) {
    PlayerPrefs::SetString("KotaAsal", "Jakarta");  // written by the menu before the load
    PlayerPrefs::SetString("KotaTujuan", "Bandung");
    LogCapture log;

    Keuangan::LoadCurrency();

    // One key left means that both route keys are gone.
    EXPECT_EQ(KeyCount(), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 10000000);
    EXPECT_EQ(Keuangan::currency, 10000000);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Uang Di reset"});
    EXPECT_EQ(log.Count(LogLevel::Info), 1);
}

TEST_F(Wallet, LoadTakesTheStoredBalanceAndKeepsTheProfile) {
    // A stored 0 is a real balance; only the absence of the key may cause a reset.
    PlayerPrefs::SetInt("Currency", 0);
    PlayerPrefs::SetInt("Car0", 3);
    // A leftover value in memory, which the load must replace with the stored one.
    Keuangan::currency = 777;
    LogCapture log;

    Keuangan::LoadCurrency();

    EXPECT_EQ(Keuangan::currency, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Car0"), 3);
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(Wallet, ClearDataWipesEveryKeyOfTheProfile) {
    PlayerPrefs::SetInt("Currency", 1234);
    PlayerPrefs::SetInt(prefkeys::Car(10), 3);
    PlayerPrefs::SetString(prefkeys::Gambar(10), "/home/p/Gambar/livery.png");
    PlayerPrefs::SetString("Setir", "Tilt");
    PlayerPrefs::SetString("KotaAsal", "Solo");
    PlayerPrefs::SetInt("FirstRun", 3);

    Keuangan::ClearData();

    auto entries = PlayerPrefs::store().Entries();
    // Asserted because the entry is indexed below.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].first, "Currency");
    EXPECT_EQ(std::get<std::int32_t>(entries[0].second), 10000000);
    EXPECT_EQ(Keuangan::currency, 10000000);
}

// The two operations start from different balances: AddCurrency from the stored one,
// DeductCurrency from the one in memory. Both then write the result to both places.
TEST_F(Wallet, AddReReadsTheStoreAndDeductUsesTheBalanceInMemory) {
    PlayerPrefs::SetInt("Currency", 5000);
    Keuangan::AddCurrency(300);
    EXPECT_EQ(Keuangan::currency, 5300);
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 5300);

    Keuangan::DeductCurrency(500);
    EXPECT_EQ(Keuangan::currency, 4800);
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 4800);

    // Changed behind the wallet's back: adding picks it up, deducting does not.
    PlayerPrefs::SetInt("Currency", 100);
    // Memory still holds 4800, so 4800 - 800 = 4000 is written over the stored 100.
    Keuangan::DeductCurrency(800);
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 4000);
    PlayerPrefs::SetInt("Currency", 100);
    // Here the stored 100 counts and the 4000 in memory does not: 100 + 5 = 105.
    Keuangan::AddCurrency(5);
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 105);
}

// With no key to read, adding falls back to memory, 250 + 200 = 450, and does not reset the
// profile as a load would.
TEST_F(Wallet, AddOnAMissingKeyStartsFromTheBalanceInMemory) {
    Keuangan::currency = 250;
    Keuangan::AddCurrency(200);
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 450);
}

// No balance check happens in the deduction, so a caller that must not overdraw has to compare
// first.
TEST_F(Wallet, NeverClampsAndWrapsLikeA32BitInt) {
    PlayerPrefs::SetInt("Currency", 1500);
    Keuangan::LoadCurrency();
    Keuangan::DeductCurrency(1500);  // a purchase of exactly the balance
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 0);
    Keuangan::DeductCurrency(200);
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), -200);

    // Setting the store is enough, because adding reads it again. Overflow of a signed int is
    // undefined in C++, so the wrap to INT32_MIN cannot rest on a plain int addition.
    PlayerPrefs::SetInt("Currency", INT32_MAX);
    Keuangan::AddCurrency(1);
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), INT32_MIN);
}

TEST(PreferenceKeys, IndexedKeysAreThePrefixAndPlainDigits) {
    EXPECT_EQ(prefkeys::Car(0), "Car0");
    EXPECT_EQ(prefkeys::Car(10), "Car10");
    EXPECT_EQ(prefkeys::Gambar(12), "Gambar12");
}

}  // namespace
}  // namespace lintas
