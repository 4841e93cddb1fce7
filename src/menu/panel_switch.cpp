/*
 * Switches one referenced panel on or off, ignoring an unset reference.
 */
#include "menu/panel_switch.h"

namespace lintas {

void PanelSwitch::Show() {
    if (panel) panel->SetActive(true);
}

void PanelSwitch::Hide() {
    if (panel) panel->SetActive(false);
}

}  // namespace lintas
