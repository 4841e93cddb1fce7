// MapTapPicker: the city map's touch camera. It sits on the map camera's object; each tap
// (a finger or the left mouse button going down) that no UI element takes casts a ray from
// the camera through the tap, and a collider hit is delivered through the pick event: every
// call bound in onPick that takes an object gets the hit's object (the route picker binds
// PilihKota.SelectCity), and code listeners get the hit itself.
// Depends on core, render (Camera), physics (ray casts), input (touches), ui (EventSystem),
// scene (event bindings) and the profile's CityMapHit.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/object.h"
#include "platform/physics/layers.h"
#include "platform/scene/event_binding.h"
#include "profile/city_map_hit.h"

namespace lintas {

// Only declared here: render's headers must stay out of files that include ui/image.h
// (both modules name a type Image).
class Camera;

class MapTapPicker : public Component {
public:
    EventBinding onPick;
    float maxDistance = 10000.f;
    int pickLayers = static_cast<int>(PhysicsLayers::kDefaultCast);

    void Start() override;
    void Update() override;

    // Casts from the camera through a screen point (pixels, bottom left); true when a
    // collider was hit and the pick delivered.
    bool PickAt(Vector2 screenPoint);

    void AddPickListener(std::function<void(const CityMapHit&)> listener) {
        listeners_.push_back(std::move(listener));
    }

private:
    static bool IsOverUi(Vector2 screenPoint);
    void Deliver(GameObject& picked);

    Ref<Camera> camera_;
    std::vector<std::function<void(const CityMapHit&)>> listeners_;
};

}  // namespace lintas
