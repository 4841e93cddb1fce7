// Cam360: the surround camera of the in-cab screen. It stays 5 m south of the vehicle (world
// -z) at the height above the vehicle it was placed at, so the screen shows the vehicle and
// what is round it from one fixed side, on hills as on the coast. Depends on core.
#pragma once

#include "platform/core/object.h"

namespace lintas {

class Cam360 final : public Component {
public:
    static constexpr float kBehind = 5.f;

    Ref<GameObject> target;

    void Start() override;
    void Update() override;

private:
    float heightAbove_ = 0.f;  // the scene's placement height, kept above the vehicle
};

}  // namespace lintas
