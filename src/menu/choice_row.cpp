// Lighting the button of the stored choice, every frame the row is shown: a click, a full
// reset or the console may have changed the key.
#include "menu/choice_row.h"

#include <algorithm>

#include "platform/prefs/player_prefs.h"

namespace lintas {

std::string ChoiceRow::currentValue() const {
    if (integer)
        return PlayerPrefs::HasInt(key) ? std::to_string(PlayerPrefs::GetInt(key)) : whenAbsent;
    const std::string stored = PlayerPrefs::GetString(key);
    return stored.empty() ? whenAbsent : stored;
}

int ChoiceRow::chosenIndex() const {
    const auto found = std::find(values.begin(), values.end(), currentValue());
    return found == values.end() ? -1 : static_cast<int>(found - values.begin());
}

void ChoiceRow::Update() {
    const int chosen = chosenIndex();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (Image* image = buttons[i].get())
            image->SetColor(static_cast<int>(i) == chosen ? chosenColor : otherColor);
}

}  // namespace lintas
