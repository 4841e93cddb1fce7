// Canvas: the root of a screen-space UI tree. A root canvas covers the screen; with
// scaleWithScreenSize its units are those of the reference resolution, scaled to the screen
// by width, height or a blend (matchWidthOrHeight), else one unit is one pixel times
// scaleFactor. Canvases draw in sortingOrder, then in the order they were enabled.
// The screen size is process-wide: the window (or a test) sets it. Depends on core and
// rect_transform.h.
#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/ui/rect_transform.h"

namespace lintas {

class Canvas final : public Component {
public:
    Vector2 referenceResolution{1280.f, 720.f};
    float matchWidthOrHeight = 0.5f;
    bool scaleWithScreenSize = true;
    // Used when not scaling with the screen size.
    float constantScaleFactor = 1.f;
    int sortingOrder = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Not nested inside another canvas.
    bool isRootCanvas() const;
    float scaleFactor() const;
    // The root's rect in canvas units, centred on its pivot.
    Rect rootRect() const;

    // Places the canvas on the screen and lays out every rect transform below it.
    void UpdateLayout();

    // Enabled root canvases of the current world in draw order (bottom first).
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    static void UpdateAllLayouts();

    static Vector2 screenSize();
    static void SetScreenSize(Vector2 pixels);

private:
    std::uint64_t enableSequence_ = 0;
    // The last scale worked out, with what it was worked out from (rects ask often).
    struct ScaleMemo {
        Vector2 screen, reference;
        float match = -1.f;
        float scale = 1.f;
    };
    mutable ScaleMemo memo_;
};

}  // namespace lintas
