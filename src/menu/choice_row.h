// ChoiceRow: one row of the settings page whose buttons each store a value under one key
// ("Graphic": "Low", "Medium", "High"). While the row is shown, the button of the stored value
// is lit and the others are not, so the player sees the current choice; an absent or empty
// key lights the button of `whenAbsent`, the value the game then uses. Depends on core, ui
// (Image) and prefs.
#pragma once

#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/ui/image.h"

namespace lintas {

class ChoiceRow : public Component {
public:
    std::string key;
    bool integer = false;                // the key holds a whole number, compared as its digits
    std::vector<std::string> values;     // the value each button stores, in button order
    std::vector<Ref<Image>> buttons;
    std::string whenAbsent;
    Color chosenColor{0.95f, 0.62f, 0.12f, 0.95f};
    Color otherColor{0.13f, 0.42f, 0.72f, 0.95f};

    void Update() override;

    // The stored value as the row reads it (whenAbsent for an absent or empty key).
    [[nodiscard]] std::string currentValue() const;
    // The index of the lit button, -1 when the stored value has none.
    [[nodiscard]] int chosenIndex() const;
};

}  // namespace lintas
