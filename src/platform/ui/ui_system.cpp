// The UI's place in the frame loop (see ui_system.h).
#include "platform/ui/ui_system.h"

#include "platform/ui/canvas.h"
#include "platform/ui/ui_tree.h"

namespace lintas {

UiSystem::UiSystem(World& world, const std::string& fontFolder)
    : world_(world), fonts_(fontFolder), painter_(fonts_) {
    world_.AddSystem(*this);
}

UiSystem::~UiSystem() {
    world_.RemoveSystem(*this);
}

void UiSystem::FrameBegin() {
    Canvas::UpdateAllLayouts();
    std::vector<PointerInput> batch;
    batch.swap(pending_);
    EventSystem* events = EventSystem::current();
    if (!events) return;
    for (const PointerInput& input : batch) events->Submit(input);
    events->ProcessPending();
}

void UiSystem::LateUpdate() {
    drawData_ = BuildDrawData();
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
    return painter_.End();
}

}  // namespace lintas
