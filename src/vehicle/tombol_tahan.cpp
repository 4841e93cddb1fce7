// The hold/latch button and the key that works a HUD button.
#include "vehicle/tombol_tahan.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/input/input_map.h"
#include "platform/ui/button.h"

namespace lintas {

// Turns presses and releases, from the pointer or from a bound key, into the two call lists.
// `isOn` is the state they share: it pairs each held press with one release, and tells a latched
// button which list is next.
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
    // Disabling the button also comes through here, so a held one still runs `onUp`, while a
    // latched one keeps its state.
    if (latch || !isOn) return;
    isOn = false;
    onUp.Invoke();
}

void TombolKey::Start() {
    if (!InputMap::HasAction(action))
        Log::Warning(fmt::format("'{}': no control named '{}'", name(), action));
}

void TombolKey::Update() {
    const bool down = InputMap::Down(action);
    const bool up = InputMap::Up(action);
    if (down) {
        if (Button* button = GetComponent<Button>(); button && button->IsInteractable())
            button->onClick.Invoke();
        if (TombolTahan* hold = GetComponent<TombolTahan>()) hold->Press();
    }
    if (up)
        if (TombolTahan* hold = GetComponent<TombolTahan>()) hold->Release();
}

}  // namespace lintas
