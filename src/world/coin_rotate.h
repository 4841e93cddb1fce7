// coinRotate: a coin turning about its own vertical axis at 90 degrees a second.
// Depends on core.
#pragma once

#include "platform/core/object.h"

namespace lintas {

class coinRotate final : public Component {
public:
    static constexpr float kDegreesPerSecond = 90.f;

    void Update() override;
};

}  // namespace lintas
