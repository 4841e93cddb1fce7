// EnableEvent: runs its bindings each time its object is shown, so a scene can tie a step to
// a panel appearing (the finish panel's ad). Depends on scene/event_binding.h.
#pragma once

#include "platform/core/object.h"
#include "platform/scene/event_binding.h"

namespace lintas {

class EnableEvent final : public Component {
public:
    EventBinding onEnabled;

    void OnEnable() override { onEnabled.Invoke(); }
};

}  // namespace lintas
