// Two small helpers of the garage's 3D stage. GarageTurntable turns its object (the turntable
// that carries the display model) slowly about the vertical axis. PanelStage keeps `stage`
// (the garage's floor, lights and camera) shown exactly while its own object (the Garage
// panel) is, so the garage camera draws only behind its panel.
// Depends on core.
#pragma once

#include "platform/core/object.h"

namespace lintas {

class GarageTurntable : public Component {
public:
    float degreesPerSecond = 12.f;

    void Update() override;
};

class PanelStage : public Component {
public:
    Ref<GameObject> stage;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace lintas
