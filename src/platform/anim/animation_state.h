// AnimationState: one named state of an Animator, a clip of keyframed local transforms
// (position, rotation, scale) of the animator's object or of objects below it, looping or
// not, played at a speed. Sampling is pure: the Animator binds tracks to transforms and
// writes the sampled values. Depends on math.h.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace lintas {

struct VectorKey {
    float time = 0.f;
    Vector3 value;
};

struct RotationKey {
    float time = 0.f;
    Quaternion value;
};

// The keys of one object; keys are in ascending time. An empty list leaves that part of the
// transform alone.
struct AnimationTrack {
    std::string path;  // below the animator's object; "" is the object itself
    std::vector<VectorKey> position;
    std::vector<RotationKey> rotation;
    std::vector<VectorKey> scale;

    // Values between keys are interpolated, before the first and after the last held.
    [[nodiscard]] std::optional<Vector3> SamplePosition(float time) const;
    [[nodiscard]] std::optional<Quaternion> SampleRotation(float time) const;
    [[nodiscard]] std::optional<Vector3> SampleScale(float time) const;
    [[nodiscard]] float length() const;
};

struct AnimationState {
    std::string name;
    bool loop = false;
    float speed = 1.f;
    // Entered when a non-looping state has played to its end; "" holds the last pose.
    std::string next;
    std::vector<AnimationTrack> tracks;

    // Time of the last key of any track.
    [[nodiscard]] float length() const;
    // Where in the clip `elapsed` seconds of playing land: wrapped when looping, else
    // clamped to the end.
    [[nodiscard]] float ClipTime(float elapsed) const;
};

}  // namespace lintas
