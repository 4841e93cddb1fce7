// Small UI trees for the UI tests: a world with one screen canvas and helpers that add rect
// objects, images and controls at given screen places.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace lintas::uitest {

class UiScene {
public:
    // A canvas at one unit per pixel on a 800 x 600 screen unless told otherwise.
    explicit UiScene(Vector2 screen = {800.f, 600.f}, bool pixelUnits = true) {
        Canvas::SetScreenSize(screen);
        GameObject* root = world.CreateGameObject("Canvas");
        canvas = root->AddComponent<Canvas>();
        canvas->scaleWithScreenSize = !pixelUnits;
        events = world.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    }

    // A rect with its pivot at the bottom-left corner, placed at screen pixels (x, y) from the
    // parent's bottom-left corner.
    GameObject* Rect(const std::string& name, float x, float y, float w, float h,
                     GameObject* parent = nullptr) {
        GameObject* go = world.CreateGameObject(name);
        go->transform().SetParent(&(parent ? parent : &canvas->gameObject())->transform(), false);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors({{0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h}});
        return go;
    }

    Image* ImageAt(const std::string& name, float x, float y, float w, float h,
                   GameObject* parent = nullptr) {
        return Rect(name, x, y, w, h, parent)->AddComponent<Image>();
    }

    Button* ButtonAt(const std::string& name, float x, float y, float w, float h,
                     GameObject* parent = nullptr) {
        ImageAt(name, x, y, w, h, parent);
        return GameObject::Find(name)->AddComponent<Button>();
    }

    void Layout() { Canvas::UpdateAllLayouts(); }

    void Pointer(int id, PointerPhase phase, Vector2 at) {
        Layout();
        events->Process({id, at, phase, {}});
    }
    void Tap(int id, Vector2 at) {
        Pointer(id, PointerPhase::Began, at);
        Pointer(id, PointerPhase::Ended, at);
    }

    GameObject* HitAt(Vector2 at) {
        Layout();
        return events->RaycastAt(at);
    }

    World world;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

// Records every event an EventTrigger hears, as "<object>:<event>".
inline void RecordEvents(GameObject& go, std::vector<std::string>& log) {
    auto* trigger = go.AddComponent<EventTrigger>();
    const char* names[] = {"enter", "exit", "down", "up",    "click",
                           "begin", "drag", "end",  "scroll"};
    for (int i = 0; i < 9; ++i) {
        trigger->AddListener(
            static_cast<EventTriggerType>(i),
            [&log, &go, n = names[i]](PointerEventData&) { log.push_back(go.name() + ":" + n); });
    }
}

}  // namespace lintas::uitest
