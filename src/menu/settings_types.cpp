// The settings page's component declarations.
#include "menu/settings_types.h"

#include "menu/choice_row.h"
#include "menu/sound_screen_page.h"
#include "platform/core/registry.h"

namespace lintas {

// Ties strings to the members of the two settings components, so that their fields and operations
// can be reached by name. Register starts an entry for a class, and the chained Field and
// Operation calls add to it, each pairing a string with a member pointer. The strings are separate
// from the C++ names: renaming a member leaves its string as it was, and changing a string breaks
// whatever still uses the old one.
void RegisterSettingsTypes(TypeRegistry& registry) {
    registry.Register<ChoiceRow>("ChoiceRow")
        .Field("key", &ChoiceRow::key)
        .Field("integer", &ChoiceRow::integer)
        .Field("values", &ChoiceRow::values)
        .Field("buttons", &ChoiceRow::buttons)
        .Field("whenAbsent", &ChoiceRow::whenAbsent)
        .Field("chosenColor", &ChoiceRow::chosenColor)
        .Field("otherColor", &ChoiceRow::otherColor)
        .Operation("currentValue", &ChoiceRow::currentValue)
        .Operation("chosenIndex", &ChoiceRow::chosenIndex);
    using P = SoundScreenPage;
    // The page tests its references before it uses them, so one left unset drops that control and
    // the rest still works. A new button handler needs its own Operation here before it can be
    // called by name.
    registry.Register<P>("SoundScreenPage")
        .Field("settingsPanel", &P::settingsPanel)
        .Field("masterSlider", &P::masterSlider)
        .Field("musicSlider", &P::musicSlider)
        .Field("effectsSlider", &P::effectsSlider)
        .Field("masterValue", &P::masterValue)
        .Field("musicValue", &P::musicValue)
        .Field("effectsValue", &P::effectsValue)
        .Field("resolutionText", &P::resolutionText)
        .Operation("Buka", &P::Buka)
        .Operation("Tutup", &P::Tutup)
        .Operation("Windowed", &P::Windowed)
        .Operation("FullScreen", &P::FullScreen)
        .Operation("NextResolution", &P::NextResolution)
        .Operation("PrevResolution", &P::PrevResolution)
        .Operation("VSyncOn", &P::VSyncOn)
        .Operation("VSyncOff", &P::VSyncOff)
        .Operation("masterGain", &P::masterGain)
        .Operation("musicGain", &P::musicGain)
        .Operation("effectsGain", &P::effectsGain);
}

}  // namespace lintas
