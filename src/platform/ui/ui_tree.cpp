// UI tree walk and hit test (see ui_tree.h).
#include "platform/ui/ui_tree.h"

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/ui_lookup.h"

namespace lintas {

namespace {

// Flattens the canvases' object trees into one list in drawing order, each graphic carrying the
// alpha, raycast flag and clip it inherits, and hit-tests by reading that list backwards. The walk
// state is passed by value, so a group or mask reaches its own object and its descendants but not
// its siblings. An object inactive in the hierarchy ends the walk of its branch.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = Mathf::Max(a.xMin(), b.xMin()), y0 = Mathf::Max(a.yMin(), b.yMin());
    const float x1 = Mathf::Min(a.xMax(), b.xMax()), y1 = Mathf::Min(a.yMax(), b.yMax());
    // Rects that don't meet give an empty result, not a negative size: x spans 0 to 10 and 20 to
    // 30 become 20 to 20.
    return Rect::MinMaxRect(x0, y0, Mathf::Max(x0, x1), Mathf::Max(y0, y1));
}

struct WalkState {
    GroupState group;
    bool clipped = false;
    Rect clip;
};

void Walk(const GameObject& object, WalkState state, std::vector<UiItem>& out) {
    if (!object.activeInHierarchy()) return;
    state.group = GroupState::Below(state.group, object);
    if (auto* mask = FindExact<RectMask2D>(object); mask && mask->enabled()) {
        // Done before the object's graphics are listed, so a mask also clips those on its own
        // object.
        if (auto* rt = FindExact<RectTransform>(object)) {
            const Rect bounds = ScreenBounds(*rt);
            state.clip = state.clipped ? Intersect(state.clip, bounds) : bounds;
            state.clipped = true;
        }
    }
    for (const auto& c : object.components()) {
        Graphic* g = AsGraphic(*c);
        if (g && g->isActiveAndEnabled()) {
            out.push_back(
                {g, state.group.alpha, state.group.blocksRaycasts, state.clipped, state.clip});
        }
    }
    for (Transform* child : object.transform().children()) Walk(child->gameObject(), state, out);
}

}  // namespace

// Takes the smallest upright box around the four corners, so a rotated mask clips to that box and
// not to its slanted edges.
Rect ScreenBounds(const RectTransform& rt) {
    const auto corners = rt.GetWorldCorners();
    Vector2 lo = corners[0], hi = corners[0];
    for (Vector2 c : corners) {
        lo = {Mathf::Min(lo.x, c.x), Mathf::Min(lo.y, c.y)};
        hi = {Mathf::Max(hi.x, c.x), Mathf::Max(hi.y, c.y)};
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

std::vector<UiItem> CollectUiItems() {
    std::vector<UiItem> items;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        // Groups above a root canvas still count.
        const Transform* parent = canvas->transform().parent();
        WalkState state;
        if (parent) state.group = GroupState::Of(parent->gameObject());
        Walk(canvas->gameObject(), state, items);
    }
    return items;
}

GameObject* RaycastTop(const std::vector<UiItem>& items, Vector2 p) {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->blocksRaycasts || !it->graphic->raycastTarget) continue;
        // A point outside an item's clip falls through to whatever was drawn beneath it.
        if (it->clipped && !it->clip.Contains(p)) continue;
        if (it->graphic->HitTest(p)) return &it->graphic->gameObject();
    }
    return nullptr;
}

}  // namespace lintas
