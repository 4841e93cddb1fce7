// SceneLoader: on each streaming trigger (tagged "SpawnPoint"). Names the terrain scene to
// load next and the placement point, the second child of the trigger's parent, where the
// vehicle stands after the switch. Depends on core.
#pragma once

#include <string>

#include "platform/core/object.h"

namespace lintas {

class SceneLoader : public Component {
public:
    std::string currentScene;
    std::string nextScene;
    Ref<Transform> posisi;
    Ref<Transform> Parent;

    void Start() override;
};

}  // namespace lintas
