// PanelSwitch: shows or hides one panel from a button, for panels that are not one of the
// menu's eight (a question asked before a step that cannot be undone, the shop's way back).
// Depends on core.
#pragma once

#include "platform/core/object.h"

namespace lintas {

class PanelSwitch : public Component {
public:
    Ref<GameObject> panel;

    void Show();
    void Hide();
};

}  // namespace lintas
