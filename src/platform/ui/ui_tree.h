// Walks the enabled root canvases in draw order and lists every graphic that shows, with
// what its ancestors give it: canvas-group alpha and blocking, and the clip of any rect
// masks. Later items draw on top; hit tests run the list from the top down. Depends on
// canvas.h, canvas_group.h, graphic.h, rect_mask.h.
#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/ui/graphic.h"

namespace lintas {

struct UiItem {
    Graphic* graphic = nullptr;
    float alpha = 1.f;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;  // screen pixels, when clipped
};

// Active, enabled graphics, bottom first: canvases by sorting order, then each tree in
// hierarchy order (a parent below its children, later siblings on top).
std::vector<UiItem> CollectUiItems();

// The topmost raycast target under a screen point, or null.
GameObject* RaycastTop(const std::vector<UiItem>& items, Vector2 screenPoint);

// Screen-aligned bounds of a rect transform's corners.
Rect ScreenBounds(const RectTransform& rt);

}  // namespace lintas
