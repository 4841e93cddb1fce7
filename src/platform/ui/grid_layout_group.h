// GridLayoutGroup: places the active children of its object in rows of a fixed number of
// columns, left to right and top to bottom, and grows its own height to hold every row so a
// scroll view can scroll it. Runs in the canvas layout pass. Depends on rect_transform.h.
#pragma once

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace lintas {

struct RectOffset {
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
};

class GridLayoutGroup final : public Component {
public:
    Vector2 cellSize{100.f, 100.f};
    Vector2 spacing{0.f, 0.f};
    RectOffset padding;
    int columns = 1;

    // Top-left corner of cell `index`, measured from the group's top-left corner (y down).
    Vector2 CellOffset(int index) const;
    // Height that holds `count` cells.
    float RequiredHeight(int count) const;

    void Arrange();

private:
    int columnCount() const { return columns < 1 ? 1 : columns; }
};

}  // namespace lintas
