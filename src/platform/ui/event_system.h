// EventSystem: turns pointer records (the mouse and each finger) into UI events on the topmost
// raycast target: enter/exit, down, up, click, begin drag, drag, end drag and scroll, each sent
// to the nearest object up the hierarchy that handles it. Canvas groups that do not block
// raycasts let pointers through; hidden objects get nothing. Answers whether a pointer is over
// UI. The input module (or the app) submits records; the UI system processes them at the
// start of each frame, before the components' updates. Depends on ui_tree.h.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/ui/pointer_events.h"

namespace lintas {

enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled };

// One pointer's state this frame. The mouse uses kMousePointerId (Began/Ended are the
// button; Moved without a press is hovering); a finger uses its id from Began to Ended.
struct PointerInput {
    int pointerId = kMousePointerId;
    Vector2 position;  // screen pixels, origin bottom-left, y up
    PointerPhase phase = PointerPhase::Moved;
    Vector2 scrollDelta;
};

// The pointer id scripted clicks use, apart from the mouse and the fingers.
inline constexpr int kScriptPointerId = -2;

class EventSystem final : public Component {
public:
    // How far (pixels) a pressed pointer moves before it starts a drag.
    float pixelDragThreshold = 10.f;

    void OnEnable() override;
    void OnDisable() override;

    // The current world's most recently enabled event system, or null.
    static EventSystem* current();

    void Submit(const PointerInput& input) { pending_.push_back(input); }
    // Processes the submitted records in order, then re-checks what every other known
    // pointer is over (panels open and close under a still finger).
    void ProcessPending();
    void Process(const PointerInput& input);

    // Whether the mouse, or the pointer with that id, is over a raycast target.
    bool IsPointerOverGameObject() const { return IsPointerOverGameObject(kMousePointerId); }
    bool IsPointerOverGameObject(int pointerId) const;
    // Topmost raycast target at a screen point, or null.
    GameObject* RaycastAt(Vector2 screenPoint) const;
    // State of a known pointer, or null.
    const PointerEventData* pointer(int pointerId) const;

    // A press and release at the centre of `target`, as a finger would. Returns an error text
    // (hidden, covered by something else, not interactable), or empty when it was clicked.
    std::string Click(GameObject& target);

private:
    PointerEventData& DataFor(int pointerId);
    void DropStalePointers();
    void UpdateHover(PointerEventData& e, GameObject* hit);
    void Press(PointerEventData& e, GameObject* hit);
    void Move(PointerEventData& e);
    void Release(PointerEventData& e, GameObject* hit, bool canceled);
    void Scroll(PointerEventData& e, GameObject* hit);

    std::map<int, PointerEventData> pointers_;
    std::vector<PointerInput> pending_;
    std::uint64_t enableSequence_ = 0;
    bool stale_ = false;
};

}  // namespace lintas
