// Image: draws a sprite (or plain colour) tinted by its colour, whole or partly filled:
// horizontally, vertically or radially (360 degrees) from an origin, by fillAmount 0..1.
// Loading bars and gauges use the fill. Depends on graphic.h and fill_geometry.h.
#pragma once

#include "platform/ui/fill_geometry.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_texture.h"

namespace lintas {

class Image final : public Graphic {
public:
    enum class Type { Simple, Filled };

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    FillOrigin fillOrigin = FillOrigin::Bottom;
    bool fillClockwise = true;

    const UiSprite& sprite() const { return sprite_; }
    void SetSprite(const UiSprite& sprite) { sprite_ = sprite; }
    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1.
    void SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

    // The drawn outline in normalised rect space (empty when nothing shows).
    std::vector<Vector2> Outline() const;
    void Draw(UiPainter& painter, const UiFrame& frame, float alpha) const override;

private:
    UiSprite sprite_;
    float fillAmount_ = 1.f;
};

}  // namespace lintas
