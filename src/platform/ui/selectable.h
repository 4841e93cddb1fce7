// Selectable: the base of interactive controls (buttons, sliders). It tracks whether a
// pointer is over it or pressing it and tints its target graphic with the colour of its
// state: normal, highlighted, pressed or disabled, fading to it over fadeDuration seconds of
// unscaled time. It is interactable when its own flag and every canvas group above allow it.
// Depends on graphic.h and pointer_events.h.
#pragma once

#include "platform/core/object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"

namespace lintas {

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor = Color::FromBytes(245, 245, 245);
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
    float colorMultiplier = 1.f;
    float fadeDuration = 0.1f;
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic that is tinted; the object's own graphic when unset at Awake.
    Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Own flag, the canvas groups above, and the component live.
    bool IsInteractable() const;
    State currentState() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Runs the fade and picks up changes of the canvas groups above.
    void Update() override;

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    // Starts fading to the current state's colour; `instant` skips the fade.
    void ApplyTransition(bool instant = false);

private:
    Color StateColor() const;

    bool interactable_ = true;
    Color fadeFrom_ = Color::white();
    Color fadeTo_ = Color::white();
    float fadeElapsed_ = 0.f;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

}  // namespace lintas
