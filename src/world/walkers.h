// Walkers: figures moved by a WaypointMover whose animation follows it (walking while the
// mover moves, resting while it waits), with actions that waypoints and animation events name:
// PenumpangMover (a passenger: sits, runs, pays its fare, leaves the scene), CharacterWalk (a
// pedestrian), SapiWalk (a cow) and BicycleRun (a cyclist). A special action (sitting, the
// passenger's run) holds until the animator is back in the resting state.
// Depends on core, anim (Animator), audio (AudioSource), the wallet and waypoint_mover.h.
#pragma once

#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "world/waypoint_mover.h"

namespace lintas {

class Animator;

class PenumpangMover final : public Component {
public:
    static constexpr int kFare = 5;

    Ref<WaypointMover> waypointMover;
    Ref<Animator> anim;
    std::shared_ptr<const AudioClip> sound;
    Ref<AudioSource> source;
    bool inSpecialAction = false;

    void Start() override;
    void Update() override;
    void Move();
    void Idle();
    void Sit();
    void Run();
    // The fare chime; the first call pays the fare into the wallet, later ones only chime.
    void PlaySound();
    void Hilang();

private:
    bool paid_ = false;
};

class CharacterWalk final : public Component {
public:
    Ref<WaypointMover> waypointMover;
    Ref<Animator> anim;
    std::shared_ptr<const AudioClip> sound;
    Ref<AudioSource> source;
    bool inSpecialAction = false;

    void Start() override;
    void Update() override;
    void Move();
    void Idle();
    void Sit();
    void Run();
    void PlaySound();
    void Hilang();
};

class SapiWalk final : public Component {
public:
    Ref<WaypointMover> waypointMover;
    Ref<Animator> anim;

    void Start() override;
    void Update() override;
    void Move();
    void Idle();
    void Run();
    void Hilang();
};

class BicycleRun final : public Component {
public:
    Ref<WaypointMover> waypointMover;
    Ref<Animator> anim;

    void Start() override;
    void Update() override;
    void Move();
    void Idle();
    void Run();
};

}  // namespace lintas
