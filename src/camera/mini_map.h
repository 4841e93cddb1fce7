// The minimap's two helpers. MiniMapCam keeps its camera over the vehicle at its own height;
// MiniMap turns its marker with the vehicle's heading (the marker sits under a holder that
// mirrors x, so a turn to the right turns it clockwise on the north-up map).
// MapMarker is the vehicle's arrow on the route map: over the vehicle, at its own height,
// facing the way the vehicle faces. Each finds the object tagged "Player" before its first
// frame. Depends on core.
#pragma once

#include "platform/core/object.h"

namespace lintas {

class MiniMapCam final : public Component {
public:
    Ref<GameObject> target;

    void Start() override;
    void Update() override;
};

class MiniMap final : public Component {
public:
    Ref<GameObject> target;

    void Start() override;
    void Update() override;
};

class MapMarker final : public Component {
public:
    Ref<GameObject> target;

    void Start() override;
    void Update() override;
};

}  // namespace lintas
