// Canvases and the layout pass (see canvas.h).
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/ui_lookup.h"

namespace lintas {

namespace {

Vector2 gScreenSize{1280.f, 720.f};
std::uint64_t gCanvasEnableSequence = 0;

std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> list;
    return list;
}

// Grids first (they set their children's anchors and their own size), then the rect, then
// the children, so every child sees its parent's final rect. Inactive objects are laid out
// too, so a panel shown mid-frame is already in place.
void LayoutTree(Transform& t, const Rect& parentRect) {
    if (auto* grid = FindExact<GridLayoutGroup>(t.gameObject()); grid && grid->enabled()) {
        grid->Arrange();
    }
    Rect own;  // below a plain object rects lay out in an empty rect, as rect() does
    if (auto* rt = FindExact<RectTransform>(t.gameObject())) own = rt->ApplyLayout(parentRect);
    for (Transform* child : t.children()) LayoutTree(*child, own);
}

}  // namespace

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    enableSequence_ = ++gCanvasEnableSequence;
    EnabledCanvases().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(EnabledCanvases(), this);
}

bool Canvas::isRootCanvas() const {
    const Transform* parent = transform().parent();
    return !parent || !parent->GetComponentInParent<Canvas>(true);
}

float Canvas::scaleFactor() const {
    if (!scaleWithScreenSize) return constantScaleFactor > 0.f ? constantScaleFactor : 1.f;
    ScaleMemo& m = memo_;
    if (m.match != matchWidthOrHeight || m.screen.x != gScreenSize.x ||
        m.screen.y != gScreenSize.y || m.reference.x != referenceResolution.x ||
        m.reference.y != referenceResolution.y) {
        m = {gScreenSize, referenceResolution, matchWidthOrHeight,
             CanvasScaleFactor(gScreenSize, referenceResolution, matchWidthOrHeight)};
    }
    return m.scale;
}

Rect Canvas::rootRect() const {
    const float s = scaleFactor();
    const Vector2 size = gScreenSize / s;
    return Rect(-size.x * 0.5f, -size.y * 0.5f, size.x, size.y);
}

void Canvas::UpdateLayout() {
    if (isRootCanvas()) {
        Transform& t = transform();
        const float s = scaleFactor();
        const Vector3 centre(gScreenSize.x * 0.5f, gScreenSize.y * 0.5f, 0.f);
        if (!(t.position() == centre)) t.SetPosition(centre);
        if (!(t.rotation() == Quaternion::identity())) t.SetRotation(Quaternion::identity());
        if (!(t.localScale() == Vector3(s, s, 1.f))) t.SetLocalScale({s, s, 1.f});
    }
    const RectTransform* rt = FindExact<RectTransform>(gameObject());
    LayoutTree(transform(), rt ? rt->parentRect() : Rect());
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    // Only the current world's canvases: tests and tools may hold more than one world.
    const World* world = World::CurrentOrNull();
    std::vector<Canvas*> roots;
    for (Canvas* c : EnabledCanvases()) {
        if (&c->world() == world && c->isRootCanvas() && c->gameObject().activeInHierarchy()) {
            roots.push_back(c);
        }
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableSequence_ < b->enableSequence_;
    });
    return roots;
}

void Canvas::UpdateAllLayouts() {
    for (Canvas* c : RootCanvasesInDrawOrder()) c->UpdateLayout();
}

Vector2 Canvas::screenSize() {
    return gScreenSize;
}

void Canvas::SetScreenSize(Vector2 pixels) {
    if (pixels.x > 0.f && pixels.y > 0.f) gScreenSize = pixels;
}

}  // namespace lintas
