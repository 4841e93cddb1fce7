// How animation states are written in scene files:
//   {"name": "Wipe", "loop": true, "speed": 1, "next": "Idle",
//    "tracks": [{"path": "Blade", "position": [[t, x, y, z], ...],
//                "rotation": [[t, ex, ey, ez], ...] or [[t, x, y, z, w], ...],
//                "scale": [[t, x, y, z], ...]}]}
// Only "name" is required. Rotation keys are Euler degrees (applied z, x, y) or a quaternion;
// they are written back as quaternions. Keys must be in ascending time. Depends on
// field_codec.h and animation_state.h.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/anim/animation_state.h"
#include "platform/core/field_codec.h"

namespace lintas {

template <>
struct FieldCodec<AnimationTrack> {
    static nlohmann::json Encode(const AnimationTrack& track);
    static std::string Decode(const nlohmann::json& j, AnimationTrack& out);
};

template <>
struct FieldCodec<AnimationState> {
    static nlohmann::json Encode(const AnimationState& state);
    static std::string Decode(const nlohmann::json& j, AnimationState& out);
};

}  // namespace lintas
