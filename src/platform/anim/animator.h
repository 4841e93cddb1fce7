// Animator: the animation controller. Holds named states (animation_state.h) and plays one at
// a time on the local transforms of its object and the objects below it: Play switches at
// once, CrossFade blends from the pose on screen into the new state. The pose is written in
// Update, so a disabled animator holds its pose. `defaultState` is entered when the animator
// wakes, and its first pose shown, even while disabled (a parked wiper, a raised barrier).
// With `holdWhenUnseen` the pose is only written while a renderer below it was drawn in the
// last frame (its states and clock run on): hundreds of figures stand about a terrain, few
// in view. An animator with no renderer below it always poses.
// Depends on core (component, transform), render (MeshRenderer) and animation_state.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_state.h"
#include "platform/core/object.h"

namespace lintas {

class MeshRenderer;

class Animator final : public Component {
public:
    std::vector<AnimationState> states;
    std::string defaultState;
    bool holdWhenUnseen = false;

    void Awake() override;
    void Update() override;

    // Enters the state from its start, or keeps playing it when it is the current state.
    // An unknown name is logged and changes nothing.
    void Play(std::string_view state);
    // Blends from the pose shown now into `state` over `seconds`, entering it at
    // `normalizedStart` of its length. Keeps playing when it is already the current state.
    void CrossFade(std::string_view state, float seconds, float normalizedStart = 0.f);

    // "" before any state was entered.
    [[nodiscard]] const std::string& currentState() const;
    // Played time over the state's length: grows past 1 while looping, stays at 1 at the end.
    [[nodiscard]] float normalizedTime() const;
    [[nodiscard]] bool isInTransition() const { return fadeDuration_ > 0.f; }
    [[nodiscard]] const AnimationState* FindState(std::string_view name) const;

private:
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    struct Binding {
        Ref<Transform> target;
        Pose from;  // what was shown when a cross-fade began
    };

    void Enter(const AnimationState& state, float elapsed);
    void Bind(const AnimationState& state);
    void Advance(float deltaTime);
    void ApplyPose();
    [[nodiscard]] bool Seen();

    int current_ = -1;
    float elapsed_ = 0.f;  // seconds of the state played, speed included
    float fadeDuration_ = 0.f;
    float fadeElapsed_ = 0.f;
    std::vector<Binding> bindings_;  // one per track of the current state
    std::vector<Ref<MeshRenderer>> renderers_;  // below it, found at the first look
    bool renderersFound_ = false;
};

}  // namespace lintas
