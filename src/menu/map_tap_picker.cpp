// MapTapPicker: taps to ray casts to pick events.
#include "menu/map_tap_picker.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"

namespace lintas {

void MapTapPicker::Start() {
    camera_ = GetComponent<Camera>();
}

void MapTapPicker::Update() {
    for (const Touch& touch : Input::touches()) {
        // Only the Began phase counts, so a finger held or dragged over the map picks once, where
        // it went down.
        if (touch.phase == TouchPhase::Began && !IsOverUi(touch.position)) PickAt(touch.position);
    }
}

// A tap on a button of the Map panel is the button's, not the map's.
bool MapTapPicker::IsOverUi(Vector2 screenPoint) {
    EventSystem* events = EventSystem::current();
    return events && events->RaycastAt(screenPoint) != nullptr;
}

bool MapTapPicker::PickAt(Vector2 screenPoint) {
    // PickAt is public and can be called before Start has run, or after the camera was replaced,
    // so an empty reference is looked up again.
    if (!camera_) camera_ = GetComponent<Camera>();
    if (!camera_) return false;
    const CameraRay ray = camera_->ScreenPointToRay(screenPoint);
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, maxDistance,
                          static_cast<LayerMask>(pickLayers)))
        return false;
    GameObject* picked = hit.gameObject();
    if (!picked) return false;
    Deliver(*picked);
    return true;
}

// Copies first: a pick may change the scene (or this binding) under the loop.
void MapTapPicker::Deliver(GameObject& picked) {
    // Held as a Ref rather than the plain reference, so the loop can notice when an earlier call
    // has destroyed the picked object.
    const Ref<GameObject> target(&picked);
    const std::vector<PersistentCall> calls = onPick.persistentCalls();
    for (const PersistentCall& call : calls) {
        // Calls with another kind of argument run as they were bound; only those taking an object
        // are redirected to the hit.
        if (call.argKind != ArgKind::Object) {
            call.Invoke();
            continue;
        }
        // The receiver is looked up afresh for each call, because an earlier one may have removed
        // it; a call without receiver or target is skipped and the rest go on.
        GameObject* receiverObject = call.target.get();
        Component* receiver =
            receiverObject ? receiverObject->GetComponentByTypeName(call.component) : nullptr;
        if (!receiver || !target) continue;
        std::string error;
        TypeRegistry::Call(*receiver, call.method, Arg{target.get()}, error);
        if (!error.empty())
            Log::Warning(fmt::format("{}.{}: {}", call.component, call.method, error));
    }
    // Listeners run after all bound calls, so the hit's object may already be gone when they see
    // it.
    const CityMapHit hit{target};
    const auto listeners = listeners_;
    for (const auto& listener : listeners) listener(hit);
}

}  // namespace lintas
