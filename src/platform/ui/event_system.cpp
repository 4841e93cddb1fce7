// Pointer event dispatch (see event_system.h).
#include "platform/ui/event_system.h"

#include <algorithm>
#include <set>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_dispatch.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_tree.h"

namespace lintas {

namespace {

// Each pointer record is ray cast against the UI, and the object hit drives hover first, then
// press, drag or release, then scroll. What must last between records, such as the press and drag
// targets, is kept per pointer id in pointers_. ProcessPending feeds the submitted batch through
// Process, while Click calls Process directly. Handlers run synchronously inside these steps and
// may disable the system, which is why enabled state and staleness are checked again along the
// way.
std::uint64_t gSystemEnableSequence = 0;

// Holds raw pointers, which stay valid only because OnEnable adds and OnDisable removes each
// system.
std::vector<EventSystem*>& EnabledSystems() {
    static std::vector<EventSystem*> list;
    return list;
}

// Ordered from the object itself up to its root; empty for null, which lets UpdateHover treat
// "over nothing" like any other target.
std::vector<GameObject*> AncestorChain(GameObject* from) {
    std::vector<GameObject*> chain;
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        chain.push_back(&t->gameObject());
    }
    return chain;
}

bool IsSelfOrBelow(const GameObject& object, const GameObject& ancestor) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (&t->gameObject() == &ancestor) return true;
    }
    return false;
}

bool IsFinger(int pointerId) {
    return pointerId != kMousePointerId;
}

}  // namespace

void EventSystem::OnEnable() {
    enableSequence_ = ++gSystemEnableSequence;
    EnabledSystems().push_back(this);
}

// A handler may disable the system in the middle of Process, so the pointer records are
// only marked stale here and dropped when the system next runs.
void EventSystem::OnDisable() {
    std::erase(EnabledSystems(), this);
    // Hovered objects get their exit events now, since the records are cleared later without
    // sending any.
    for (auto& [id, e] : pointers_) UpdateHover(e, nullptr);
    pending_.clear();
    stale_ = true;
}

EventSystem* EventSystem::current() {
    const World* world = World::CurrentOrNull();
    EventSystem* newest = nullptr;
    // The highest sequence number wins, so enabling a system again makes it current. Without a
    // current world nothing matches and the result is null.
    for (EventSystem* s : EnabledSystems()) {
        if (&s->world() != world) continue;
        if (!newest || s->enableSequence_ > newest->enableSequence_) newest = s;
    }
    return newest;
}

GameObject* EventSystem::RaycastAt(Vector2 screenPoint) const {
    return RaycastTop(CollectUiItems(), screenPoint);
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    // Records left from before a disable count as unknown, even though they are still in the map.
    if (stale_) return nullptr;
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* e = pointer(pointerId);
    return e && e->pointerEnter.get() != nullptr;
}

PointerEventData& EventSystem::DataFor(int pointerId) {
    // An existing record is kept as it is, so press and drag state carries over from one record to
    // the next.
    auto [it, added] = pointers_.try_emplace(pointerId);
    it->second.pointerId = pointerId;
    return it->second;
}

void EventSystem::DropStalePointers() {
    if (!stale_) return;
    pointers_.clear();
    stale_ = false;
}

void EventSystem::ProcessPending() {
    DropStalePointers();
    std::vector<PointerInput> batch;
    // The swap empties the queue first, so records a handler submits during this loop wait for the
    // next call instead of changing the list being walked.
    batch.swap(pending_);
    std::set<int> seen;
    for (const PointerInput& in : batch) {
        // A handler may have disabled the system; the rest of the batch is then dropped.
        if (!isActiveAndEnabled()) return;
        Process(in);
        seen.insert(in.pointerId);
    }
    for (auto& [id, e] : pointers_) {
        if (!seen.contains(id)) UpdateHover(e, RaycastAt(e.position));
    }
}

void EventSystem::Process(const PointerInput& in) {
    if (!isActiveAndEnabled()) return;
    DropStalePointers();
    const bool known = pointers_.contains(in.pointerId);
    PointerEventData& e = DataFor(in.pointerId);
    e.used = false;
    // Must come before the position is overwritten. A pointer seen for the first time gets zero,
    // not a jump from the default position.
    e.delta = known ? in.position - e.position : Vector2::zero();
    e.position = in.position;
    e.scrollDelta = in.scrollDelta;
    GameObject* hit = RaycastAt(in.position);
    UpdateHover(e, hit);
    switch (in.phase) {
        case PointerPhase::Began:
            // A second press without a release ends the first as canceled, so its target still
            // gets its up and end-drag events but no click.
            if (e.pressed) Release(e, hit, true);
            Press(e, hit);
            break;
        case PointerPhase::Moved:
        case PointerPhase::Stationary:
            Move(e);
            break;
        case PointerPhase::Ended:
            // The final movement counts before the release, so it can still start a drag and
            // thereby cancel the click.
            Move(e);
            Release(e, hit, false);
            break;
        case PointerPhase::Canceled:
            Release(e, hit, true);
            break;
    }
    if (in.scrollDelta.sqrMagnitude() > 0.f) Scroll(e, hit);
    const bool lifted = in.phase == PointerPhase::Ended || in.phase == PointerPhase::Canceled;
    // The mouse keeps its record because it goes on hovering. Any other id, the scripted one
    // included, is forgotten; the erase comes last because e refers into the map.
    if (lifted && IsFinger(in.pointerId)) {
        UpdateHover(e, nullptr);
        pointers_.erase(in.pointerId);
    }
}

// Exit goes to the old target and its parents up to the first shared ancestor, enter to the
// new target and its parents up to it, so moving within a button over its label is quiet.
void EventSystem::UpdateHover(PointerEventData& e, GameObject* hit) {
    GameObject* old = e.pointerEnter.get();
    if (old == hit) return;
    const std::vector<GameObject*> oldChain = AncestorChain(old);
    const std::vector<GameObject*> newChain = AncestorChain(hit);
    auto shared = [&](GameObject* g) {
        return std::find(newChain.begin(), newChain.end(), g) != newChain.end();
    };
    // Going from a label to an icon in the same button exits the label and enters the icon; the
    // button hears neither.
    for (GameObject* g : oldChain) {
        if (shared(g)) break;
        ExecuteOn<IPointerExitHandler>(g, [&](auto& h) { h.OnPointerExit(e); });
    }
    // Set between the two loops, so exit handlers still see the old target and enter handlers see
    // the new one.
    e.pointerEnter = hit;
    for (GameObject* g : newChain) {
        if (std::find(oldChain.begin(), oldChain.end(), g) != oldChain.end()) break;
        ExecuteOn<IPointerEnterHandler>(g, [&](auto& h) { h.OnPointerEnter(e); });
    }
}

void EventSystem::Press(PointerEventData& e, GameObject* hit) {
    e.pressed = true;
    e.dragging = false;
    e.eligibleForClick = true;
    e.pressPosition = e.position;
    e.rawPointerPress = hit;
    GameObject* press =
        ExecuteHierarchy<IPointerDownHandler>(hit, [&](auto& h) { h.OnPointerDown(e); });
    // An object that handles only clicks can still become the press target, but a down handler
    // nearer or higher up takes precedence.
    if (!press) press = FindHandlerObject<IPointerClickHandler>(hit);
    e.pointerPress = press;
    e.pointerDrag = FindHandlerObject<IDragHandler>(hit);
    // Reset before the call below, so a handler there can turn the threshold off for this press.
    e.useDragThreshold = true;
    ExecuteOn<IInitializePotentialDragHandler>(e.pointerDrag.get(),
                                               [&](auto& h) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::Move(PointerEventData& e) {
    if (!e.pressed) return;
    GameObject* drag = e.pointerDrag.get();
    if (!drag) return;
    const float threshold = pixelDragThreshold * pixelDragThreshold;
    // Squared lengths avoid a root. With a threshold of 10, a move of (8, 6) gives 64 + 36 = 100
    // and just starts the drag.
    const bool farEnough = (e.position - e.pressPosition).sqrMagnitude() >= threshold;
    if (!e.dragging && (farEnough || !e.useDragThreshold)) {
        ExecuteOn<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(e); });
        e.dragging = true;
        // A drag taken by another object than the press cancels the press: no click.
        if (GameObject* press = e.pointerPress.get(); press && press != drag) {
            // The up event goes out here, and clearing pointerPress keeps Release from sending it
            // a second time.
            ExecuteOn<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(e); });
            e.eligibleForClick = false;
            e.pointerPress = nullptr;
        }
    }
    // The movement that begins a drag also delivers its first drag event, with the delta of the
    // last step and not the whole distance from the press.
    if (e.dragging && e.delta.sqrMagnitude() > 0.f) {
        ExecuteOn<IDragHandler>(drag, [&](auto& h) { h.OnDrag(e); });
    }
}

void EventSystem::Release(PointerEventData& e, GameObject* hit, bool canceled) {
    if (!e.pressed) return;
    GameObject* press = e.pointerPress.get();
    ExecuteOn<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(e); });
    // A click needs the release to resolve to the same object as the press. The lookup runs after
    // the up handlers, so an object they hid no longer matches.
    if (!canceled && e.eligibleForClick && press &&
        press == FindHandlerObject<IPointerClickHandler>(hit)) {
        ExecuteOn<IPointerClickHandler>(press, [&](auto& h) { h.OnPointerClick(e); });
    }
    if (e.dragging) {
        ExecuteOn<IEndDragHandler>(e.pointerDrag.get(), [&](auto& h) { h.OnEndDrag(e); });
    }
    // Cleared only after the handlers have run, so they can still read the press and drag state.
    e.pressed = false;
    e.dragging = false;
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
    e.pointerDrag = nullptr;
}

void EventSystem::Scroll(PointerEventData& e, GameObject* hit) {
    ExecuteHierarchy<IScrollHandler>(hit, [&](auto& h) { h.OnScroll(e); });
}

std::string EventSystem::Click(GameObject& target) {
    const std::string name = "'" + target.name() + "'";
    if (!target.activeInHierarchy()) return name + " is hidden";
    auto* rt = target.GetComponent<RectTransform>();
    if (!rt) return name + " is not a UI element";
    // Brings the rects up to date first, since the click point is taken from the target's screen
    // centre.
    Canvas::UpdateAllLayouts();
    const Vector2 p = rt->screenCenter();
    GameObject* hit = RaycastAt(p);
    if (!hit) return name + " takes no pointer there (hidden or not blocking)";
    // A hit on a child counts as the target, because events travel up the hierarchy from there.
    if (!IsSelfOrBelow(*hit, target)) return name + " is covered by '" + hit->name() + "'";
    if (auto* s = target.GetComponent<Selectable>(); s && !s->IsInteractable()) {
        return name + " is not interactable";
    }
    // Both records are processed at once, so the click handlers have run before this returns. The
    // separate id leaves mouse and finger state alone.
    Process({kScriptPointerId, p, PointerPhase::Began, {}});
    Process({kScriptPointerId, p, PointerPhase::Ended, {}});
    return {};
}

}  // namespace lintas
