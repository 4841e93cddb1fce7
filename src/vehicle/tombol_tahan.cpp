// The hold/latch button and the key that works a HUD button.
#include "vehicle/tombol_tahan.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/key_code.h"
#include "platform/ui/button.h"

namespace lintas {

void TombolTahan::Press() {
    if (latch) {
        isOn = !isOn;
        (isOn ? onDown : onUp).Invoke();
        return;
    }
    if (isOn) return;
    isOn = true;
    onDown.Invoke();
}

void TombolTahan::Release() {
    if (latch || !isOn) return;
    isOn = false;
    onUp.Invoke();
}

void TombolKey::Start() {
    if (key.empty()) return;
    if (std::optional<KeyCode> parsed = ParseKeyCode(key))
        code_ = static_cast<int>(*parsed);
    else
        Log::Warning(fmt::format("'{}': no key named '{}'", name(), key));
}

void TombolKey::Update() {
    const KeyCode k = static_cast<KeyCode>(code_);
    const bool pad = !joystickButton.empty();
    const bool down = (code_ && Input::GetKeyDown(k)) || (pad && Input::GetButtonDown(joystickButton));
    const bool up = (code_ && Input::GetKeyUp(k)) || (pad && Input::GetButtonUp(joystickButton));
    if (down) {
        if (Button* button = GetComponent<Button>(); button && button->IsInteractable())
            button->onClick.Invoke();
        if (TombolTahan* hold = GetComponent<TombolTahan>()) hold->Press();
    }
    if (up)
        if (TombolTahan* hold = GetComponent<TombolTahan>()) hold->Release();
}

}  // namespace lintas
