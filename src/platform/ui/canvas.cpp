// Canvases and the layout pass (see canvas.h).
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/ui/grid_layout_group.h"

namespace lintas {

namespace {

Vector2 gScreenSize{1280.f, 720.f};
std::uint64_t gEnableSequence = 0;

std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> list;
    return list;
}

// Grids first (they set their children's anchors and their own size), then the rect, then
// the children, so every child sees its parent's final rect. Inactive objects are laid out
// too, so a panel shown mid-frame is already in place.
void LayoutTree(Transform& t) {
    if (auto* grid = t.GetComponent<GridLayoutGroup>(); grid && grid->enabled()) {
        grid->Arrange();
    }
    if (auto* rt = t.GetComponent<RectTransform>()) rt->ApplyLayout();
    for (Transform* child : t.children()) LayoutTree(*child);
}

}  // namespace

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    enableSequence_ = ++gEnableSequence;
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
    return CanvasScaleFactor(gScreenSize, referenceResolution, matchWidthOrHeight);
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
    LayoutTree(transform());
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* c : EnabledCanvases()) {
        if (c->isRootCanvas() && c->gameObject().activeInHierarchy()) roots.push_back(c);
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
