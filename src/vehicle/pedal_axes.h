// PedalAxes: owns the virtual-layer axes the vehicle input reads its pedals and hand brake
// from ("Vertical", "Jump") and mirrors the touch layer into them every frame, so the HUD
// buttons, the keyboard and a gamepad all drive the same pedal. Depends on core and input.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/input/virtual_input.h"

namespace lintas {

class PedalAxes : public Component {
public:
    std::vector<std::string> axisNames{"Vertical", "Jump"};

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::vector<std::shared_ptr<VirtualAxis>> owned_;
};

}  // namespace lintas
