// MoneyFinish: the fare credit.
#include "profile/money_finish.h"

#include <string>

#include "platform/prefs/player_prefs.h"
#include "profile/fare_table.h"
#include "profile/keuangan.h"
#include "profile/preference_keys.h"

namespace lintas {

void MoneyFinish::Start() {
    auto fare = FareBetween(PlayerPrefs::GetString(prefkeys::kKotaAsal),
                            PlayerPrefs::GetString(prefkeys::kKotaTujuan));
    if (!fare) return;  // no such route: no money, the label keeps its scene text
    Keuangan::AddCurrency(*fare);
    if (Money) Money->SetText(std::to_string(*fare));
}

}  // namespace lintas
