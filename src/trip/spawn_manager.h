// SpawnManager: the player vehicle's streaming sensor. Records the last streaming trigger it
// entered and whether it is still inside one; the trip controller copies this every frame
// and starts the switch. Depends on core and SceneLoader.
#pragma once

#include <string>

#include "platform/core/collider.h"
#include "platform/core/object.h"

namespace lintas {

class SpawnManager : public Component {
public:
    std::string currentScene;
    std::string nextScene;
    Ref<Transform> posisi;
    Ref<GameObject> Tanda;
    bool loadingScene = false;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace lintas
