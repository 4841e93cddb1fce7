// Images (see image.h).
#include "platform/ui/image.h"

namespace lintas {

// Draws the sprite over the polygon FillPolygon returns; a Simple image asks for a full fill, so
// its fill settings have no effect.
std::vector<Vector2> Image::Outline() const {
    if (type == Type::Simple)
        return FillPolygon(FillMethod::Horizontal, FillOrigin::Left, 1.f, true);
    return FillPolygon(fillMethod, fillOrigin, fillAmount_, fillClockwise);
}

void Image::Draw(UiPainter& painter, const UiFrame& frame, float alpha) const {
    painter.Polygon(frame, Outline(), sprite_.texture, sprite_.uv(), DrawColor(alpha));
}

}  // namespace lintas
