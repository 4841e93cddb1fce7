// PlayerManager: activates one of six pre-placed vehicles by the stored "CarID" (0 gives
// Player1 ... 5 gives Player6; any other value none). Depends on core and prefs.
#pragma once

#include "platform/core/object.h"

namespace lintas {

class PlayerManager : public Component {
public:
    Ref<GameObject> Player1;
    Ref<GameObject> Player2;
    Ref<GameObject> Player3;
    Ref<GameObject> Player4;
    Ref<GameObject> Player5;
    Ref<GameObject> Player6;

    void Awake() override;
};

}  // namespace lintas
