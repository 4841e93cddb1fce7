// Buttons (see button.h).
#include "platform/ui/button.h"

namespace lintas {

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace lintas
