// The controls pages' component declarations; see controls_types.h.
#include "menu/controls_types.h"

#include "menu/controls_page.h"
#include "menu/wheel_page.h"
#include "platform/core/registry.h"

namespace lintas {

// The strings are the names under which the registry knows these fields and operations, separate
// from the C++ identifiers. Renaming a member needs only its pointer changed here; changing a
// string breaks whatever looks it up by that name. The picked slot and the running capture are not
// registered, so they stay internal to the page.
void RegisterControlsPageTypes(TypeRegistry& registry) {
    registry.Register<ControlsPage>("ControlsPage")
        .Field("settingsPanel", &ControlsPage::settingsPanel)
        .Field("wheelPanel", &ControlsPage::wheelPanel)
        .Field("hint", &ControlsPage::hint)
        .Operation("Buka", &ControlsPage::Buka)
        .Operation("Tutup", &ControlsPage::Tutup)
        .Operation("BukaRoda", &ControlsPage::BukaRoda)
        .Operation("Pilih", &ControlsPage::Pilih)
        .Operation("Bawaan", &ControlsPage::Bawaan);
    registry.Register<WheelPage>("WheelPage")
        .Field("controlsPanel", &WheelPage::controlsPanel)
        .Field("deviceName", &WheelPage::deviceName)
        .Field("hint", &WheelPage::hint)
        .Operation("PilihSumbu", &WheelPage::PilihSumbu)
        .Operation("Balik", &WheelPage::Balik)
        .Operation("ZonaTambah", &WheelPage::ZonaTambah)
        .Operation("ZonaKurang", &WheelPage::ZonaKurang)
        .Operation("Tutup", &WheelPage::Tutup);
}

}  // namespace lintas
