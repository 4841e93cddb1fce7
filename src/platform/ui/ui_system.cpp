// The UI's place in the frame loop (see ui_system.h).
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/notice.h"
#include "platform/ui/ui_tree.h"

namespace lintas {

// Drives the UI through each frame: frame begin hands queued pointer records to the current event
// system, and the late update turns the collected graphics into draw data. Layouts are updated
// before both, so drawing picks up what changed in between. The system registers itself with the
// world when built and leaves it when destroyed, so the world must outlive it.
UiSystem::UiSystem(World& world, const std::string& fontFolder, std::vector<UiPicture> pictures)
    : UiSystem(world, std::make_unique<UiFonts>(fontFolder, std::move(pictures))) {}

UiSystem::UiSystem(World& world, std::unique_ptr<UiFonts> fonts)
    : world_(world), fonts_(std::move(fonts)), painter_(*fonts_) {
    world_.AddSystem(*this);
}

UiSystem::~UiSystem() {
    world_.RemoveSystem(*this);
}

void UiSystem::FrameBegin() {
    Canvas::UpdateAllLayouts();
    std::vector<PointerInput> batch;
    // The swap empties the queue before any record is handled, so one submitted during event
    // handling waits for the next frame.
    batch.swap(pending_);
    EventSystem* events = EventSystem::current();
    if (!events) return;
    for (const PointerInput& input : batch) events->Submit(input);
    events->ProcessPending();
}

void UiSystem::LateUpdate() {
    drawData_ = drawing_ ? BuildDrawData() : nullptr;
}

ImDrawData* UiSystem::BuildDrawData() {
    Canvas::UpdateAllLayouts();
    painter_.Begin(Canvas::screenSize());
    for (const UiItem& item : CollectUiItems()) {
        const RectTransform* rt = item.graphic->rectTransform();
        if (!rt) continue;
        if (item.clipped) painter_.PushClip(item.clip);
        item.graphic->Draw(painter_, {rt->transform().localToWorldMatrix(), rt->rect()},
                           item.alpha);
        if (item.clipped) painter_.PopClip();
    }
    DrawNotice();
    return painter_.End();
}

// A dark band across the top with the notice's text, over everything the canvases drew.
void UiSystem::DrawNotice() {
    const std::string& text = Notice::Current(world_.clock().unscaledTime);
    if (text.empty()) return;
    const Vector2 screen = Canvas::screenSize();
    // A 1080-pixel-high screen gets a 64.8-pixel band with 29.16-pixel text; below 600 the
    // 36-pixel minimum takes over.
    const float height = std::max(36.f, screen.y * 0.06f);
    const UiFrame band{Matrix4x4::identity(), Rect(0.f, screen.y - height, screen.x, height)};
    painter_.Quad(band, UiTexture{}, UvBox{}, Color(0.f, 0.f, 0.f, 0.75f));
    TextStyle style;
    style.fontSize = height * 0.45f;
    style.alignment = TextAnchor::MiddleCenter;
    painter_.Text(band, text, style, Color(1.f, 0.9f, 0.4f, 1.f));
}

}  // namespace lintas
