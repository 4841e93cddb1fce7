// CamRotate: the look-around buttons of the driver's view. It turns its own object (the pivot
// between the rig and its camera) 50 degrees to look out of a side window and back again, a
// few degrees a frame. Presses are not cancelled by later ones; overlapping turns add up.
// Depends on core.
#pragma once

#include "platform/core/object.h"

namespace lintas {

class CamRotate final : public Component {
public:
    static constexpr int kSteps = 10;
    static constexpr float kStepDegrees = 5.f;

    bool isRotating = false;

    // Look buttons.
    void KeKanan();
    void KeKiri();
    void NoKanan();
    void NoKiri();

private:
    Routine Turn(float degreesPerStep);
    Routine TurnBack(float degreesPerStep);
};

}  // namespace lintas
