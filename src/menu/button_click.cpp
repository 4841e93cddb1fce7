// ButtonClick: wiring to the button and the press routine.
#include "menu/button_click.h"

#include "platform/core/world.h"
#include "platform/ui/button.h"

namespace lintas {

void ButtonClick::Start() {
    if (auto* button = GetComponent<Button>()) {
        const Ref<ButtonClick> self(this);
        // The click may have closed the button's own panel; it then rests until shown again.
        button->onClick.AddListener([self] {
            if (!self) return;
            if (self->gameObject().activeInHierarchy()) {
                self->StartCoroutine(self->Press());
            } else {
                self->transform().SetLocalScale(self->from);
            }
        });
    }
    transform().SetLocalScale(from);
}

Routine ButtonClick::Press() {
    transform().SetLocalScale(to);
    co_await WaitForSeconds(3.f * Time::fixedDeltaTime());
    transform().SetLocalScale(from);
}

}  // namespace lintas
