// Raw images (see raw_image.h).
#include "platform/ui/raw_image.h"

namespace lintas {

void RawImage::Draw(UiPainter& painter, const UiFrame& frame, float alpha) const {
    painter.Quad(frame, texture_, TextureUv(texture_, uvRect), DrawColor(alpha));
}

}  // namespace lintas
