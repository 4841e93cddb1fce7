// RawImage: draws a whole texture, or the part uvRect names (normalised, y up), tinted by its
// colour: render targets (minimap, route map, in-cab screen, video) and loaded pictures.
// Depends on graphic.h.
#pragma once

#include "platform/ui/graphic.h"
#include "platform/ui/ui_texture.h"

namespace lintas {

class RawImage final : public Graphic {
public:
    Rect uvRect{0.f, 0.f, 1.f, 1.f};

    const UiTexture& texture() const { return texture_; }
    void SetTexture(const UiTexture& texture) { texture_ = texture; }

    void Draw(UiPainter& painter, const UiFrame& frame, float alpha) const override;

private:
    UiTexture texture_;
};

}  // namespace lintas
