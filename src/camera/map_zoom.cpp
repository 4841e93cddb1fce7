// MapZoom.
#include "camera/map_zoom.h"

#include "platform/render/camera.h"

namespace lintas {

// Scales the orthographic size, then clamps it: from 1000, a scroll of 1 gives 850 and -1 gives
// 1150.
void MapZoom::OnScroll(PointerEventData& e) {
    if (!mapCamera || e.scrollDelta.y == 0.f) return;
    const float size = mapCamera->orthographicSize() * (1.f - kStep * e.scrollDelta.y);
    mapCamera->SetOrthographicSize(Mathf::Clamp(size, minSize, maxSize));
}

}  // namespace lintas
