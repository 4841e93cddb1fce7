// Transmisi and HandBreak: the drive/reverse toggle buttons of the HUD. Each swaps its
// button picture and shows either the forward or the reverse set of on-screen controls.
// The two classes behave the same; scenes use whichever name their button was given.
// Depends on core and ui.
#pragma once

#include "platform/core/object.h"
#include "platform/ui/image.h"

namespace lintas {

class Transmisi : public Component {
public:
    UiSprite ReverseSprite_D;
    UiSprite ReverseSprite_R;
    Ref<Image> ReverseTarget;
    bool ReverseGear = false;  // false is drive
    Ref<GameObject> Maju;
    Ref<GameObject> Mundur;

    void ToggleReverse();
};

class HandBreak : public Transmisi {};

}  // namespace lintas
