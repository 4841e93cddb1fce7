// The sun's shadow map placement: an orthographic box along the sun's direction that holds
// the part of a camera's view within the shadow distance, moved in whole texels so shadow
// edges do not crawl as the camera drives. Depends on core/math.h only.
#pragma once

#include "platform/core/math.h"

namespace lintas {

struct ShadowView {
    Vector3 eye;
    Quaternion rotation;
    float fieldOfView;  // vertical, degrees
    float aspect;
};

struct SunShadow {
    Matrix4x4 matrix;     // world to the map's clip space
    float depthPerMetre;  // map depth (0..1) per metre along the sun, for biases in metres
};

// Casters up to `casterReach` metres towards the sun from the covered region still land in
// the map.
SunShadow SunShadowMatrix(const ShadowView& view, float shadowDistance, Vector3 sunDirection,
                          int mapSize, float casterReach = 200.f);

}  // namespace lintas
