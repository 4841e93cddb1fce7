// CamRotate.
#include "camera/cam_rotate.h"

#include <cmath>

namespace lintas {

void CamRotate::KeKanan() {
    StartCoroutine(Turn(kStepDegrees));
}

void CamRotate::KeKiri() {
    StartCoroutine(Turn(-kStepDegrees));
}

void CamRotate::NoKanan() {
    StartCoroutine(TurnBack(-kStepDegrees));
}

void CamRotate::NoKiri() {
    StartCoroutine(TurnBack(kStepDegrees));
}

Routine CamRotate::Turn(float degreesPerStep) {
    isRotating = true;
    for (int i = 0; i < kSteps; ++i) {
        transform().Rotate(Vector3(0.f, degreesPerStep, 0.f));
        co_await NextFrame{};
    }
    isRotating = false;
}

// Ends early once the pivot faces forward again (its yaw truncated to a whole degree is 0).
Routine CamRotate::TurnBack(float degreesPerStep) {
    isRotating = true;
    for (int i = 0; i < kSteps; ++i) {
        if (std::trunc(transform().localEulerAngles().y) == 0.f) break;
        transform().Rotate(Vector3(0.f, degreesPerStep, 0.f));
        co_await NextFrame{};
    }
    isRotating = false;
}

}  // namespace lintas
