// Keuangan: load, save, add, deduct and the full reset.
#include "profile/keuangan.h"

#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "profile/preference_keys.h"

namespace lintas {
namespace {

// The balance is a 32-bit int: it wraps rather than overflowing into undefined behaviour.
std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t WrappingSubtract(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

void Keuangan::LoadCurrency() {
    const bool unreadable = PlayerPrefs::store().WasReset(prefkeys::kCurrency);
    if (!PlayerPrefs::HasKey(prefkeys::kCurrency) && !unreadable) {
        ClearData();
        return;
    }
    // A balance that cannot be read is not a new profile: only the balance starts over.
    if (!PlayerPrefs::HasInt(prefkeys::kCurrency)) {
        Log::Warning("The stored balance could not be read; only the balance is reset");
        currency = startingCurrency;
        SaveCurrency();
        return;
    }
    currency = PlayerPrefs::GetInt(prefkeys::kCurrency, currency);
}

void Keuangan::SaveCurrency() {
    PlayerPrefs::SetInt(prefkeys::kCurrency, currency);
}

void Keuangan::AddCurrency(ObscuredInt amount) {
    currency = PlayerPrefs::GetInt(prefkeys::kCurrency, currency);
    currency = WrappingAdd(currency, amount);
    SaveCurrency();
}

// Works on the balance in memory without re-reading: callers have just checked the store.
void Keuangan::DeductCurrency(ObscuredInt amount) {
    currency = WrappingSubtract(currency, amount);
    SaveCurrency();
}

void Keuangan::ClearData() {
    PlayerPrefs::DeleteAll();
    currency = startingCurrency;
    SaveCurrency();
    Log::Info("Uang Di reset");
}

}  // namespace lintas
