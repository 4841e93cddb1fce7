// TakeScreenshot: the time-stamped shot. It writes the frame as a PNG named "Screenshot" and
// the local date and time into the profile's data folder (never over another file), then
// plays the flash: a copy of `blink`. FlashFade is the flash itself: a full-screen image
// that fades out and removes itself. Depends on the render module's capture and the UI.
#pragma once

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace lintas {

class TakeScreenshot : public Component {
public:
    Ref<GameObject> blink;

    void TakeAShot();
    Routine CaptureIt();
};

class FlashFade : public Component {
public:
    float duration = 0.35f;

    void OnEnable() override;
    void Update() override;

private:
    float elapsed_ = 0.f;
};

}  // namespace lintas
