// EventTrigger: a pointer-event dispatcher on one object. Code adds listeners per event kind
// (down, up, click, enter, exit, begin drag, drag, end drag, scroll); each gets the shared
// pointer record, which a listener may mark used. Being a handler of every kind, it takes
// every pointer event that reaches its object. Depends on pointer_events.h and ui_event.h.
#pragma once

#include <array>

#include "platform/core/object.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_event.h"

namespace lintas {

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    BeginDrag,
    Drag,
    EndDrag,
    Scroll,
};

class EventTrigger final : public Component,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler,
                           public IScrollHandler {
public:
    using Entry = UiEvent<PointerEventData&>;

    Entry& entry(EventTriggerType type) { return entries_[static_cast<std::size_t>(type)]; }
    Entry::ListenerId AddListener(EventTriggerType type, Entry::Listener listener) {
        return entry(type).AddListener(std::move(listener));
    }

    void OnPointerEnter(PointerEventData& e) override { Fire(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Fire(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }
    void OnBeginDrag(PointerEventData& e) override { Fire(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Fire(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Fire(EventTriggerType::EndDrag, e); }
    void OnScroll(PointerEventData& e) override { Fire(EventTriggerType::Scroll, e); }

private:
    void Fire(EventTriggerType type, PointerEventData& e) { entry(type).Invoke(e); }

    std::array<Entry, 9> entries_;
};

}  // namespace lintas
