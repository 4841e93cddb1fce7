// Walkers: animation from the mover, and the actions the scene binds.
#include "world/walkers.h"

#include "platform/anim/animator.h"
#include "profile/keuangan.h"

namespace lintas {

namespace {

// A walker without an animator still moves and acts; only its animation is skipped.
void PlayState(const Ref<Animator>& anim, const char* state) {
    if (anim) anim->Play(state);
}

template <class W>
void SetUp(W& walker) {
    walker.anim = walker.template GetComponent<Animator>();
    // A mover already assigned is kept, so a walker can follow one on another object; its own is
    // only the fallback.
    if (!walker.waypointMover) walker.waypointMover = walker.template GetComponent<WaypointMover>();
}

// A special action holds until the animator is back at rest; true while it holds.
bool HoldsSpecialAction(bool& inSpecialAction, const Ref<Animator>& anim, const char* resting) {
    // The frame that finds the animator at rest clears the flag but still returns true, so the
    // mover takes over one update later. With no animator there is nothing to wait for, and the
    // flag clears at once.
    if (!inSpecialAction) return false;
    if (!anim || anim->currentState() == resting) inSpecialAction = false;
    return true;
}

template <class W>
void FollowMover(W& walker) {
    // A walker without a mover counts as standing still.
    if (walker.waypointMover && walker.waypointMover->inMove)
        walker.Move();
    else
        walker.Idle();
}

void PlayOnce(const Ref<AudioSource>& source, const std::shared_ptr<const AudioClip>& sound) {
    if (source && sound) source->PlayOneShot(sound);
}

}  // namespace

// ---- PenumpangMover ----

void PenumpangMover::Start() {
    SetUp(*this);
    source = GetComponent<AudioSource>();
}

void PenumpangMover::Update() {
    // The resting name must be the state Idle() plays, here "idle"; CharacterWalk uses "idle1" in
    // both places. If they differed, the action could hold on after the animator had come to rest.
    if (HoldsSpecialAction(inSpecialAction, anim, "idle")) return;
    FollowMover(*this);
}

void PenumpangMover::Move() { PlayState(anim, "walk"); }
void PenumpangMover::Idle() { PlayState(anim, "idle"); }

void PenumpangMover::Sit() {
    PlayState(anim, "sit");
    // Without the flag the next Update() would replace the pose with walk or idle. Nothing here
    // ends the action, so the animator has to return to "idle" by its own transitions.
    inSpecialAction = true;
}

void PenumpangMover::Run() {
    PlayState(anim, "run");
    inSpecialAction = true;
}

void PenumpangMover::PlaySound() {
    // The sound plays at every call, and the fare below is paid even when no clip or source is
    // set.
    PlayOnce(source, sound);
    // Paid once per passenger: a replayed animation event must not pay again.
    if (paid_) return;
    paid_ = true;
    Keuangan::AddCurrency(kFare);
}

void PenumpangMover::Hilang() { gameObject().SetActive(false); }

// ---- CharacterWalk ----

void CharacterWalk::Start() {
    SetUp(*this);
    source = GetComponent<AudioSource>();
}

void CharacterWalk::Update() {
    if (HoldsSpecialAction(inSpecialAction, anim, "idle1")) return;
    FollowMover(*this);
}

void CharacterWalk::Move() { PlayState(anim, "walk"); }
void CharacterWalk::Idle() { PlayState(anim, "idle1"); }

void CharacterWalk::Sit() {
    PlayState(anim, "sit");
    inSpecialAction = true;
}

void CharacterWalk::Run() { PlayState(anim, "run"); }
void CharacterWalk::PlaySound() { PlayOnce(source, sound); }
void CharacterWalk::Hilang() { gameObject().SetActive(false); }

// ---- SapiWalk ----

void SapiWalk::Start() { SetUp(*this); }
// With no special action to hold, the mover alone decides the state on each update.
void SapiWalk::Update() { FollowMover(*this); }
void SapiWalk::Move() { PlayState(anim, "walk"); }
// Standing still means grazing here, so the rest state is "eat" and not an idle one.
void SapiWalk::Idle() { PlayState(anim, "eat"); }
void SapiWalk::Run() { PlayState(anim, "run"); }
void SapiWalk::Hilang() { gameObject().SetActive(false); }

// ---- BicycleRun ----

void BicycleRun::Start() { SetUp(*this); }
void BicycleRun::Update() { FollowMover(*this); }
void BicycleRun::Move() { PlayState(anim, "Take 001"); }
void BicycleRun::Idle() { PlayState(anim, "idle1"); }
void BicycleRun::Run() { PlayState(anim, "run"); }

}  // namespace lintas
