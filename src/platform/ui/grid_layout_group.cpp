// Grid layout (see grid_layout_group.h).
#include "platform/ui/grid_layout_group.h"

#include "platform/ui/rect_transform.h"

namespace lintas {

// Lays active children out row by row. Arrange numbers them, skipping inactive ones without
// leaving a gap, turns each number into a position through CellOffset, then sets the group's
// height from RequiredHeight.
Vector2 GridLayoutGroup::CellOffset(int index) const {
    const int col = index % columnCount();
    const int row = index / columnCount();
    return {padding.left + col * (cellSize.x + spacing.x),
            padding.top + row * (cellSize.y + spacing.y)};
}

float GridLayoutGroup::RequiredHeight(int count) const {
    // Rounds up: 5 cells in 2 columns give (5 + 1) / 2 = 3 rows.
    const int rows = (count + columnCount() - 1) / columnCount();
    if (rows == 0) return padding.top + padding.bottom;
    return padding.top + padding.bottom + rows * cellSize.y + (rows - 1) * spacing.y;
}

void GridLayoutGroup::Arrange() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    int index = 0;
    for (Transform* child : transform().children()) {
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt || !child->gameObject().activeSelf()) continue;
        const Vector2 offset = CellOffset(index++);
        // Anchored at the group's top-left corner, so the cell stays put when the group grows.
        RectAnchors a = rt->anchors();
        a.anchorMin = a.anchorMax = {0.f, 1.f};
        a.sizeDelta = cellSize;
        // Moves from the cell's corner to its pivot and flips y to point up: a centred pivot in a
        // 100 x 100 cell at offset (0, 0) lands at (50, -50).
        a.anchoredPosition = {offset.x + a.pivot.x * cellSize.x,
                              -(offset.y + (1.f - a.pivot.y) * cellSize.y)};
        rt->SetAnchors(a);
    }
    self->SetSizeWithCurrentAnchors(1, RequiredHeight(index));
}

}  // namespace lintas
