// Animator: state switching, cross-fades and writing sampled poses to transforms.
#include "platform/anim/animator.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"

namespace lintas {

namespace {
// currentState returns a reference, so the "nothing entered" answer needs a string that outlives
// the call.
const std::string kNoState;
}

void Animator::Awake() {
    if (defaultState.empty()) return;
    Play(defaultState);
    // Play binds the state without writing any transform, so the first pose has to be written here
    // for an animator whose Update does not run.
    ApplyPose();
}

void Animator::Update() {
    // Fields set after waking (by code) still get their default state.
    if (current_ < 0 && FindState(defaultState)) Play(defaultState);
    if (current_ < 0) return;
    // The clock moves before the visibility test, so an unseen animator comes back into view at
    // the right moment of its clip.
    Advance(Time::deltaTime());
    if (!holdWhenUnseen || Seen()) ApplyPose();
}

bool Animator::Seen() {
    if (!renderersFound_) {
        for (MeshRenderer* r : GetComponentsInChildren<MeshRenderer>(true)) renderers_.push_back(r);
        renderersFound_ = true;
    }
    // This tests the list as it was gathered, not what is left of it: if renderers were found and
    // have all gone since, the loop below finds none visible and the answer is false.
    if (renderers_.empty()) return true;
    for (const Ref<MeshRenderer>& r : renderers_)
        if (r && r->isVisible()) return true;
    return false;
}

// With duplicate names the first in the list wins. The pointer leads into `states`, so it holds
// until that vector changes.
const AnimationState* Animator::FindState(std::string_view name) const {
    for (const AnimationState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::Play(std::string_view state) {
    const AnimationState* s = FindState(state);
    if (!s) {
        Log::Warning(fmt::format("Animator on '{}' has no state '{}'", name(), state));
        return;
    }
    if (current_ >= 0 && &states[current_] == s) return;
    // Cancels a fade still running, so ApplyPose writes the new state's samples unblended.
    fadeDuration_ = 0.f;
    Enter(*s, 0.f);
}

void Animator::CrossFade(std::string_view state, float seconds, float normalizedStart) {
    const AnimationState* s = FindState(state);
    if (!s) {
        Log::Warning(fmt::format("Animator on '{}' has no state '{}'", name(), state));
        return;
    }
    if (current_ >= 0 && &states[current_] == s) return;
    // Enter must come while the old pose is still on the transforms, because Bind records it as
    // the start of the blend. A cross-fade begun in the middle of another therefore starts from
    // the mixed pose. A start of 0.5 in a 2 second clip enters at 1 second.
    Enter(*s, normalizedStart * s->length());
    // Zero or negative seconds mean no fade: the state is shown at once, though still from its
    // normalized start.
    fadeDuration_ = seconds > 0.f ? seconds : 0.f;
    fadeElapsed_ = 0.f;
}

const std::string& Animator::currentState() const {
    return current_ >= 0 ? states[current_].name : kNoState;
}

float Animator::normalizedTime() const {
    if (current_ < 0) return 0.f;
    const AnimationState& s = states[current_];
    const float clip = s.length();
    // A state without length counts as finished, which also avoids the division by zero below.
    if (clip <= 0.f) return 1.f;
    // After 5 seconds of a 2 second clip a looping state reports 2.5 and any other reports 1.
    const float played = s.loop ? elapsed_ : std::clamp(elapsed_, 0.f, clip);
    return played / clip;
}

void Animator::Enter(const AnimationState& state, float elapsed) {
    // Pointer subtraction gives the index, so `state` must be an element of `states` and not a
    // copy of one.
    current_ = static_cast<int>(&state - states.data());
    elapsed_ = elapsed;
    if (!state.next.empty() && !FindState(state.next))
        Log::Warning(fmt::format("Animator on '{}': state '{}' leads to '{}', which it lacks; "
                                 "it holds its end instead",
                                 name(), state.name, state.next));
    Bind(state);
}

// Finds each track's transform and remembers its pose, the start of any cross-fade.
void Animator::Bind(const AnimationState& state) {
    bindings_.clear();
    for (const AnimationTrack& track : state.tracks) {
        Transform* target = track.path.empty() ? &transform() : transform().Find(track.path);
        if (!target)
            Log::Warning(fmt::format("Animator on '{}', state '{}': no object '{}' to animate",
                                     name(), state.name, track.path));
        // A binding is stored even when the target was not found, because ApplyPose pairs
        // bindings_[i] with tracks[i] by index.
        Binding b;
        b.target = target;
        if (target)
            b.from = {target->localPosition(), target->localRotation(), target->localScale()};
        bindings_.push_back(b);
    }
}

void Animator::Advance(float deltaTime) {
    const AnimationState& s = states[current_];
    // Speed scales the clip's clock but not the fade below, so a cross-fade lasts its given
    // seconds at any speed.
    elapsed_ += deltaTime * s.speed;
    if (fadeDuration_ > 0.f) {
        fadeElapsed_ += deltaTime;
        // A zero duration is what marks the fade as over, for ApplyPose and isInTransition alike.
        if (fadeElapsed_ >= fadeDuration_) fadeDuration_ = 0.f;
    }
    // Without a state to move on to, elapsed_ keeps growing and ClipTime clamps it, which holds
    // the last pose.
    if (s.loop || elapsed_ < s.length() || !FindState(s.next)) return;
    // Show the end of this state before the next one starts from its own beginning.
    ApplyPose();
    // Taken before Play, which resets elapsed_. A 2 second clip at 2.3 passes 0.3 seconds on, so
    // chained states do not lose time at the joint.
    const float over = elapsed_ - s.length();
    Play(s.next);
    // Needed even when a state names itself as next: Play then returns early, and this line is
    // what rewinds the clock. ClipTime also keeps the remainder inside a shorter clip, so one call
    // moves on by one state at most.
    if (current_ >= 0) elapsed_ = states[current_].ClipTime(over);
}

void Animator::ApplyPose() {
    if (current_ < 0) return;
    const AnimationState& s = states[current_];
    const float t = s.ClipTime(elapsed_);
    // Out of a cross-fade the sampled pose is shown as it is: no blend to pay for.
    const bool fading = fadeDuration_ > 0.f;
    // Advance ends the fade once it reaches its duration, so the blend stays below 1 here: 0.1 of
    // 0.4 seconds gives 0.25.
    const float blend = fading ? fadeElapsed_ / fadeDuration_ : 1.f;
    // Bindings date from when the state was entered; the double bound keeps the indexing valid if
    // the number of tracks has changed since.
    for (std::size_t i = 0; i < s.tracks.size() && i < bindings_.size(); ++i) {
        Transform* target = bindings_[i].target.get();
        // Either the path was not found when binding or the object has gone since; the other
        // tracks still play.
        if (!target) continue;
        const AnimationTrack& track = s.tracks[i];
        const Pose& from = bindings_[i].from;
        if (auto p = track.SamplePosition(t))
            target->SetLocalPosition(fading ? Vector3::Lerp(from.position, *p, blend) : *p);
        if (auto r = track.SampleRotation(t))
            target->SetLocalRotation(fading ? Quaternion::Slerp(from.rotation, *r, blend) : *r);
        if (auto sc = track.SampleScale(t))
            target->SetLocalScale(fading ? Vector3::Lerp(from.scale, *sc, blend) : *sc);
    }
}

}  // namespace lintas
