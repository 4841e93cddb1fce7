// Graphic base (see graphic.h).
#include "platform/ui/graphic.h"

#include "platform/ui/ui_lookup.h"

namespace lintas {

// Gives a drawn component the RectTransform that hit tests rely on, and multiplies colour, tint
// and group alpha at draw time. Without a RectTransform a hit test misses.
void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
    return FindExact<RectTransform>(gameObject());
}

bool Graphic::HitTest(Vector2 screenPoint) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

Color Graphic::DrawColor(float alpha) const {
    Color c = color_ * tint_;
    c.a *= alpha;
    return c;
}

}  // namespace lintas
