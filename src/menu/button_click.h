// ButtonClick: a short press animation for any button: the object shrinks to `to` when
// clicked and grows back to `from` three physics steps later. Each click runs on its own,
// so quick clicks overlap. Depends on core and ui's Button.
#pragma once

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace lintas {

class ButtonClick : public Component {
public:
    Vector3 from{1.f, 1.f, 1.f};
    Vector3 to{0.95f, 0.95f, 0.95f};

    void Start() override;
    Routine Press();
};

}  // namespace lintas
