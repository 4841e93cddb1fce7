// The time-stamped shot and its flash; see take_screenshot.h.
#include "media/take_screenshot.h"

#include "media/shot_names.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/screen_capture.h"
#include "platform/ui/image.h"

namespace lintas {

// Asks for a capture under a free time-stamped name, then shows a copy of the flash, which fades
// and destroys its own object. The copy is made after the end of the frame, so it is not in the
// frame that asked for the capture.
void TakeScreenshot::TakeAShot() {
    StartCoroutine("CaptureIt");
}

Routine TakeScreenshot::CaptureIt() {
    const std::filesystem::path free =
        FreeFileName(ScreenCapture::folder(), TimestampShotName(LocalNow()));
    if (!free.empty()) ScreenCapture::CaptureScreenshot(free.filename().string());
    co_await EndOfFrame{};
    if (GameObject* flash = blink.get()) {
        GameObject* copy = Object::Instantiate(*flash, flash->transform().parent());
        copy->SetActive(true);
    }
}

void FlashFade::OnEnable() {
    elapsed_ = 0.f;
}

void FlashFade::Update() {
    elapsed_ += Time::unscaledDeltaTime();
    // At 0.175 s of 0.35 s half is left, giving alpha 0.425; a duration of zero or less removes
    // the flash on its first Update.
    const float left = duration > 0.f ? 1.f - elapsed_ / duration : 0.f;
    if (Image* image = gameObject().GetComponent<Image>()) {
        Color c = image->color();
        c.a = std::max(left, 0.f) * 0.85f;
        image->SetColor(c);
    }
    if (left <= 0.f) Object::Destroy(&gameObject());
}

}  // namespace lintas
