// Button: a selectable that fires onClick when a press is released over it while it is
// interactable. onClick holds plain callbacks and the scene's bound operations alike.
// Depends on selectable.h and ui_event.h.
#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace lintas {

class Button final : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace lintas
