// LookHold.
#include "camera/look_hold.h"

namespace lintas {

// Press and release read the same `kanan` flag, so a turn started on one side is ended on that
// side; without a pivot both do nothing.
void LookHold::OnPointerDown(PointerEventData& e) {
    (void)e;
    if (!pivot) return;
    if (kanan)
        pivot->KeKanan();
    else
        pivot->KeKiri();
}

void LookHold::OnPointerUp(PointerEventData& e) {
    (void)e;
    if (!pivot) return;
    if (kanan)
        pivot->NoKanan();
    else
        pivot->NoKiri();
}

}  // namespace lintas
