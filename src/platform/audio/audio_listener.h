// AudioListener: marks the object whose ears the game hears through (the camera's). The most
// recently enabled one is used unless the app has pointed the audio system at a transform.
#pragma once

#include "platform/core/component.h"

namespace lintas {

class AudioListener final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    ~AudioListener() override;

    // The listener enabled last and still enabled, or null.
    static AudioListener* active();
};

}  // namespace lintas
