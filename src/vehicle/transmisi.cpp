// Transmisi: the drive/reverse toggle.
#include "vehicle/transmisi.h"

namespace lintas {

// Flips the flag first, then sets the picture and both control sets from it, skipping references
// left unset.
void Transmisi::ToggleReverse() {
    ReverseGear = !ReverseGear;
    bool drive = !ReverseGear;
    if (ReverseTarget) ReverseTarget->SetSprite(drive ? ReverseSprite_D : ReverseSprite_R);
    if (Maju) Maju->SetActive(drive);
    if (Mundur) Mundur->SetActive(!drive);
}

}  // namespace lintas
