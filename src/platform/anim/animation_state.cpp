// Key sampling: linear for positions and scales, spherical for rotations.
#include "platform/anim/animation_state.h"

#include <algorithm>
#include <cmath>

namespace lintas {

namespace {

// Index of the first key after `time`, and the blend towards it from the one before.
template <class Key>
std::pair<std::size_t, float> Segment(const std::vector<Key>& keys, float time) {
    // upper_bound steps past keys whose time equals the sample time, so landing exactly on a key
    // gives that key as i - 1 with a blend of 0. Of two keys sharing a time the later one wins,
    // which makes a hard step possible. Keys at 0, 1 and 3 sampled at 2 give i = 2 and a blend of
    // 0.5.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Key& k) { return t < k.time; });
    const auto i = static_cast<std::size_t>(after - keys.begin());
    // No pair surrounds the time here, so callers must test for both ends before they read keys[i
    // - 1] or keys[i].
    if (i == 0 || i == keys.size()) return {i, 0.f};
    const float span = keys[i].time - keys[i - 1].time;
    return {i, span > 0.f ? (time - keys[i - 1].time) / span : 1.f};
}

// An empty list gives nullopt rather than a zero vector, so that Animator::ApplyPose can leave
// that part of the transform untouched.
std::optional<Vector3> SampleVector(const std::vector<VectorKey>& keys, float time) {
    if (keys.empty()) return std::nullopt;
    auto [i, t] = Segment(keys, time);
    if (i == 0) return keys.front().value;
    if (i == keys.size()) return keys.back().value;
    return Vector3::Lerp(keys[i - 1].value, keys[i].value, t);
}

template <class Key>
float LastTime(const std::vector<Key>& keys) {
    return keys.empty() ? 0.f : keys.back().time;
}

}  // namespace

std::optional<Vector3> AnimationTrack::SamplePosition(float time) const {
    return SampleVector(position, time);
}

std::optional<Vector3> AnimationTrack::SampleScale(float time) const {
    return SampleVector(scale, time);
}

std::optional<Quaternion> AnimationTrack::SampleRotation(float time) const {
    if (rotation.empty()) return std::nullopt;
    auto [i, t] = Segment(rotation, time);
    if (i == 0) return rotation.front().value;
    if (i == rotation.size()) return rotation.back().value;
    return Quaternion::Slerp(rotation[i - 1].value, rotation[i].value, t);
}

float AnimationTrack::length() const {
    return std::max({LastTime(position), LastTime(rotation), LastTime(scale)});
}

// Computed from the tracks on each call and not cached, so keys edited at run time count at once.
float AnimationState::length() const {
    float longest = 0.f;
    for (const AnimationTrack& track : tracks) longest = std::max(longest, track.length());
    return longest;
}

float AnimationState::ClipTime(float elapsed) const {
    const float clip = length();
    // Also keeps fmod below from dividing by zero, which would give NaN.
    if (clip <= 0.f) return 0.f;
    if (!loop) return std::clamp(elapsed, 0.f, clip);
    const float wrapped = std::fmod(elapsed, clip);
    // fmod keeps the sign of its first argument: with a clip of 2, an elapsed -0.5 stays -0.5 and
    // becomes 1.5 here. An elapsed time of exactly 2 wraps to 0.
    return wrapped < 0.f ? wrapped + clip : wrapped;
}

}  // namespace lintas
