// Button: a selectable that fires onClick when a press is released over it while it is
// interactable. onClick is the scene's binding list: the operations a scene file binds run
// first, then the callbacks code adds. Depends on selectable.h and scene/event_binding.h.
#pragma once

#include "platform/scene/event_binding.h"
#include "platform/ui/selectable.h"

namespace lintas {

class Button final : public Selectable, public IPointerClickHandler {
public:
    EventBinding onClick;

    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace lintas
