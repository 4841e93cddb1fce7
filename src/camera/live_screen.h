// LiveScreen: a HUD screen that shows what a camera draws into a render target (mirror,
// minimap, route map). The camera objects it names are active only while the screen is shown,
// so a hidden screen costs no drawing. Depends on core.
#pragma once

#include <vector>

#include "platform/core/object.h"

namespace lintas {

class LiveScreen final : public Component {
public:
    std::vector<Ref<GameObject>> cameras;

    void OnEnable() override;
    void OnDisable() override;

private:
    void SetCameras(bool active);
};

}  // namespace lintas
