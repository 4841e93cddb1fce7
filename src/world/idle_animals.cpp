// Idle animals: a random clip every few seconds.
#include "world/idle_animals.h"

#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace lintas {

namespace {
// A 2-second clip gets a 0.2-second cross-fade.
constexpr float kFadeFraction = 0.1f;  // of the clip's length
constexpr float kMinHold = 3.f, kMaxHold = 5.f;
}  // namespace

void IdleAnimal::Start() { Tick(); }

// The frame that takes the timer below zero still returns; the next one picks a clip, and the
// overshoot is not carried over.
void IdleAnimal::Update() {
    if (timer >= 0.f)
        timer -= Time::deltaTime();
    else
        Tick();
}

void IdleAnimal::Tick() {
    timer = 0.f;
    // With no names the timer is still reset below, so the check comes round every 3 to 5 seconds,
    // but warned_ lets the message out once.
    if (animNames.empty()) {
        if (!warned_) Log::Warning("No animation states to pick from on " + name());
        warned_ = true;
    } else {
        // The index has to stay below size(), so this relies on the integer Range leaving out its
        // upper end.
        SetAnimClip(animNames[static_cast<size_t>(Random::Range(0, static_cast<int>(animNames.size())))]);
    }
    timer = Random::Range(kMinHold, kMaxHold);
}

void IdleAnimal::SetAnimClip(const std::string& animName) {
    auto* anim = GetComponent<Animator>();
    if (!anim) return;
    const AnimationState* state = anim->FindState(animName);
    // An unknown state name gives length 0 and so a fade of 0.
    const float length = state ? state->length() : 0.f;
    anim->CrossFade(animName, kFadeFraction * length, Random::Range(0.f, 1.f));
}

void IdleAnimal::SetTarget(Vector3 _target) {
    const Vector3 own = transform().position();
    const Vector3 level{_target.x, own.y, _target.z};
    // A point straight above or below gives LookAt no level direction, so the animal keeps its
    // rotation.
    if ((level - own).sqrMagnitude() > 1e-8f) transform().LookAt(level);
}

}  // namespace lintas
