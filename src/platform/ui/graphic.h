// Graphic: the base of everything a canvas draws (images, raw images, texts). It has a colour,
// a tint that button transitions set (multiplied in at draw time, so game code keeps owning
// `color`), and may be a raycast target the event system hits. Depends on rect_transform.h
// and ui_painter.h.
#pragma once

#include "platform/core/object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_painter.h"

namespace lintas {

class Graphic : public Component {
public:
    bool raycastTarget = true;

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    void Awake() override;

    RectTransform* rectTransform() const;
    // Whether a screen point falls on this graphic.
    virtual bool HitTest(Vector2 screenPoint) const;
    // Draws with `alpha` from the canvas groups above; `frame` is the rect and its matrix.
    virtual void Draw(UiPainter& painter, const UiFrame& frame, float alpha) const = 0;

protected:
    // Colour, tint and group alpha together.
    Color DrawColor(float alpha) const;

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
};

}  // namespace lintas
