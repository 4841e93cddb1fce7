// Selectable controls (see selectable.h).
#include "platform/ui/selectable.h"

#include "platform/core/world.h"
#include "platform/ui/canvas_group.h"

namespace lintas {

// Turns pointer events and interactability into a state, and the state into a tint on the target
// graphic. The handlers and SetInteractable change a flag and call ApplyTransition, which only
// picks the fade's ends; Update then moves the tint along. Update also calls ApplyTransition
// itself, since nothing announces a change in a canvas group. With no target graphic, or a
// transition other than ColorTint, the state is still tracked but no tint is set.
void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    ApplyTransition();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && GroupState::Of(gameObject()).interactable;
}

Selectable::State Selectable::currentState() const {
    // The order sets the priority: disabled hides a press, and a press hides hovering. A press
    // also outlasts the pointer leaving, as only pointer up or OnDisable clears it.
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // Instant, so a control that appears does not fade in from the white left by OnDisable.
    ApplyTransition(true);
}

void Selectable::OnDisable() {
    // Forgets the pointer, so a press or hover cut short by disabling does not show when the
    // control is enabled again.
    pointerInside_ = pointerDown_ = false;
    if (Graphic* g = targetGraphic.get(); g && transition == Transition::ColorTint) {
        g->SetTint(Color::white());
    }
}

void Selectable::Update() {
    ApplyTransition();
    Graphic* g = targetGraphic.get();
    // The tint having reached fadeTo_ is what marks the fade as done.
    if (!g || transition != Transition::ColorTint || g->tint() == fadeTo_) return;
    fadeElapsed_ += Time::unscaledDeltaTime();
    // Half way through the default 0.1 seconds, t is 0.5. A zero duration jumps to the end and
    // avoids the division.
    const float t = colors.fadeDuration > 0.f ? fadeElapsed_ / colors.fadeDuration : 1.f;
    g->SetTint(Color::Lerp(fadeFrom_, fadeTo_, t));
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyTransition();
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    ApplyTransition();
}

Color Selectable::StateColor() const {
    switch (currentState()) {
        case State::Normal:
            return colors.normalColor * colors.colorMultiplier;
        case State::Highlighted:
            return colors.highlightedColor * colors.colorMultiplier;
        case State::Pressed:
            return colors.pressedColor * colors.colorMultiplier;
        case State::Disabled:
            return colors.disabledColor * colors.colorMultiplier;
    }
    return colors.normalColor;
}

void Selectable::ApplyTransition(bool instant) {
    Graphic* g = targetGraphic.get();
    if (!g || transition != Transition::ColorTint) return;
    const Color target = StateColor();
    if (instant || colors.fadeDuration <= 0.f) {
        // Both ends are set so that Update finds the fade finished and does not start it again.
        fadeFrom_ = fadeTo_ = target;
        g->SetTint(target);
        return;
    }
    // Already heading there; without this the call from Update would restart the fade on each
    // frame.
    if (target == fadeTo_) return;
    // Starts from the tint now shown, so a state change in the middle of a fade does not jump.
    fadeFrom_ = g->tint();
    fadeTo_ = target;
    fadeElapsed_ = 0.f;
}

}  // namespace lintas
