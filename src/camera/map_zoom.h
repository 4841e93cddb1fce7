// MapZoom: the mouse wheel over the route map zooms it, the map camera seeing more or less of
// Java within its limits. Depends on core, render and the UI pointer events.
#pragma once

#include "platform/core/object.h"
#include "platform/ui/pointer_events.h"

namespace lintas {

class Camera;

class MapZoom final : public Component, public IScrollHandler {
public:
    // Each wheel notch shows this share less (or more) of the map.
    static constexpr float kStep = 0.15f;

    Ref<Camera> mapCamera;
    float minSize = 600.f;   // half the height seen, metres
    float maxSize = 9000.f;

    void OnScroll(PointerEventData& e) override;
};

}  // namespace lintas
