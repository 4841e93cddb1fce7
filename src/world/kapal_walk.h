// KapalWalk: on a ferry. Hilang() is bound to the end of the ferry's run and lets the
// player's vehicle go: it leaves the ferry where it stands and is driven by physics again.
// Depends on core and physics (Rigidbody).
#pragma once

#include "platform/core/object.h"

namespace lintas {

class KapalWalk final : public Component {
public:
    Ref<GameObject> player;

    void Start() override;
    void Hilang();
};

}  // namespace lintas
