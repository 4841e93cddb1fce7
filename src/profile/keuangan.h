// Keuangan: the player's wallet. One balance for the whole run, mirrored in the profile under
// "Currency"; the stored value is the truth and is re-read every frame by the HUDs. Every
// operation is class-level so any component can pay or be paid without a reference. The
// wallet never refuses a deduction: callers check the stored balance first.
// Depends on PlayerPrefs and the core log.
#pragma once

#include "profile/obscured_int.h"

namespace lintas {

class Keuangan {
public:
    Keuangan() = delete;

    static inline ObscuredInt startingCurrency = 10000000;
    static inline ObscuredInt currency = 0;

    // A profile without "Currency" is new: it is wiped and given the starting balance.
    static void LoadCurrency();
    static void SaveCurrency();
    static void AddCurrency(ObscuredInt amount);
    static void DeductCurrency(ObscuredInt amount);
    // Wipes the whole profile, not just the money.
    static void ClearData();
};

}  // namespace lintas
