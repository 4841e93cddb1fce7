// PintuAngkotPart: on the minibus, names its two doors for the driving scene's door
// controller. No behaviour of its own. Depends on core.
#pragma once

#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace lintas {

class PintuAngkotPart final : public Component {
public:
    Ref<Transform> Pintu1;
    Ref<Transform> Pintu2;
};

}  // namespace lintas
