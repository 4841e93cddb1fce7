// Fields in declaration order.
#include "world/people_types.h"

#include "platform/anim/animator.h"
#include "platform/audio/audio_clip_codec.h"
#include "platform/audio/audio_source.h"
#include "world/ezlink.h"
#include "world/idle_animals.h"
#include "world/walkers.h"
#include "world/waypoint.h"
#include "world/waypoint_mover.h"

namespace lintas {

namespace {

// The path side: single waypoints, the holder that lists them and the manager with its numbered
// slots. Each entry pairs a string with a member pointer; renaming the C++ member forces a change
// to the pointer, but nothing makes the string follow.
void RegisterPaths(TypeRegistry& r) {
    r.Register<Waypoint>("Waypoint")
        .Field("color", &Waypoint::color)
        .Field("radius", &Waypoint::radius)
        .Field("iconName", &Waypoint::iconName)
        .Field("delay", &Waypoint::delay)
        .Field("angle", &Waypoint::angle)
        .Field("callFunction", &Waypoint::callFunction)
        .Field("callExitFunction", &Waypoint::callExitFunction)
        .Field("newMoverSpeed", &Waypoint::newMoverSpeed);
    // Clean is bound as an operation beside the fields, so it can be reached by name through the
    // registry like the actions of the walkers.
    r.Register<WaypointsHolder>("WaypointsHolder")
        .Field("color", &WaypointsHolder::color)
        .Field("waypoints", &WaypointsHolder::waypoints)
        .Field("colorizeWaypoints", &WaypointsHolder::colorizeWaypoints)
        .Operation("Clean", &WaypointsHolder::Clean);
    using M = WaypointManager;
    // The slots are separate members and not an array, so each has its own line. A further slot
    // needs both a member and an entry here, or the registry does not know it.
    r.Register<M>("WaypointManager")
        .Field("waypoint1", &M::waypoint1)
        .Field("waypoint2", &M::waypoint2)
        .Field("waypoint3", &M::waypoint3)
        .Field("waypoint4", &M::waypoint4)
        .Field("waypoint5", &M::waypoint5)
        .Field("waypoint6", &M::waypoint6)
        .Field("waypoint7", &M::waypoint7)
        .Field("waypoint8", &M::waypoint8)
        .Field("waypoint9", &M::waypoint9)
        .Field("waypoint10", &M::waypoint10);
}

// Settings, running state and callable actions of the mover share one entry. currentWaypoint,
// inMove, suspended and loopNumber are therefore reachable by name just as movementSpeed or
// damping are.
void RegisterMover(TypeRegistry& r) {
    using W = WaypointMover;
    r.Register<W>("WaypointMover")
        .Field("waypointsHolder", &W::waypointsHolder)
        .Field("followingType", &W::followingType)
        .Field("loopingType", &W::loopingType)
        .Field("MoveOnWayImmediately", &W::MoveOnWayImmediately)
        .Field("StartFromNearestWaypoint", &W::StartFromNearestWaypoint)
        .Field("ignorePositionAtAxis", &W::ignorePositionAtAxis)
        .Field("damping", &W::damping)
        .Field("movementSpeed", &W::movementSpeed)
        .Field("waypointActivationDistance", &W::waypointActivationDistance)
        .Field("numberOfLoops", &W::numberOfLoops)
        .Field("preventCollisionDistance", &W::preventCollisionDistance)
        .Field("smoothCollisionPreventing", &W::smoothCollisionPreventing)
        .Field("dynamicWaypointsUpdate", &W::dynamicWaypointsUpdate)
        .Field("tempatDuduk", &W::tempatDuduk)
        .Field("penumpang", &W::penumpang)
        .Field("currentWaypoint", &W::currentWaypoint)
        .Field("direction", &W::direction)
        .Field("inMove", &W::inMove)
        .Field("suspended", &W::suspended)
        .Field("loopNumber", &W::loopNumber)
        .Field("previousWaypoint", &W::previousWaypoint)
        .Field("initialMovementSpeed", &W::initialMovementSpeed)
        .Field("onWaypoint", &W::onWaypoint)
        .Operation("Suspend", &W::Suspend)
        .Operation("Pause", &W::Pause)
        .Operation("Unpause", &W::Unpause)
        .Operation("ChangeWaypointMoverSpeed", &W::ChangeWaypointMoverSpeed)
        .Operation("ReverseDirection", &W::ReverseDirection)
        .Operation("SetDirection", &W::SetDirection)
        .Operation("ReturnToPreviousWaypoint", &W::ReturnToPreviousWaypoint);
}

// The four walkers are registered one by one with no Base link, so a member they share, such as
// anim, is repeated in each entry. Adding one to all of them means editing four lists.
void RegisterWalkers(TypeRegistry& r) {
    // A waypointMover set before Start() is kept, while anim and source are looked up there and
    // replace whatever was set. The private paid_ has no entry, so the once-only fare cannot be
    // seen or reset by name.
    r.Register<PenumpangMover>("PenumpangMover")
        .Field("waypointMover", &PenumpangMover::waypointMover)
        .Field("anim", &PenumpangMover::anim)
        .Field("sound", &PenumpangMover::sound)
        .Field("source", &PenumpangMover::source)
        .Field("inSpecialAction", &PenumpangMover::inSpecialAction)
        .Operation("Move", &PenumpangMover::Move)
        .Operation("Idle", &PenumpangMover::Idle)
        .Operation("Sit", &PenumpangMover::Sit)
        .Operation("Run", &PenumpangMover::Run)
        .Operation("PlaySound", &PenumpangMover::PlaySound)
        .Operation("Hilang", &PenumpangMover::Hilang);
    // The names match PenumpangMover's one for one, but the functions behind them differ: this
    // PlaySound pays no fare, and this Run does not set inSpecialAction.
    r.Register<CharacterWalk>("CharacterWalk")
        .Field("waypointMover", &CharacterWalk::waypointMover)
        .Field("anim", &CharacterWalk::anim)
        .Field("sound", &CharacterWalk::sound)
        .Field("source", &CharacterWalk::source)
        .Field("inSpecialAction", &CharacterWalk::inSpecialAction)
        .Operation("Move", &CharacterWalk::Move)
        .Operation("Idle", &CharacterWalk::Idle)
        .Operation("Sit", &CharacterWalk::Sit)
        .Operation("Run", &CharacterWalk::Run)
        .Operation("PlaySound", &CharacterWalk::PlaySound)
        .Operation("Hilang", &CharacterWalk::Hilang);
    // No sound, source or inSpecialAction here, and so no Sit or PlaySound: this walker takes its
    // animation from the mover on every update.
    r.Register<SapiWalk>("SapiWalk")
        .Field("waypointMover", &SapiWalk::waypointMover)
        .Field("anim", &SapiWalk::anim)
        .Operation("Move", &SapiWalk::Move)
        .Operation("Idle", &SapiWalk::Idle)
        .Operation("Run", &SapiWalk::Run)
        .Operation("Hilang", &SapiWalk::Hilang);
    // The shortest list of the four: unlike SapiWalk it has no Hilang to bind.
    r.Register<BicycleRun>("BicycleRun")
        .Field("waypointMover", &BicycleRun::waypointMover)
        .Field("anim", &BicycleRun::anim)
        .Operation("Move", &BicycleRun::Move)
        .Operation("Idle", &BicycleRun::Idle)
        .Operation("Run", &BicycleRun::Run);
}

// SetTarget and the private warned_ stay out of the entry, so facing a point can be asked for only
// from C++.
void RegisterIdleAnimals(TypeRegistry& r) {
    // A timer value set before Start() does not last, because Start() calls Tick(), which draws a
    // new one. animNames is the field that must be filled, or the animal only logs its warning.
    r.Register<IdleAnimal>("IdleAnimal")
        .Field("timer", &IdleAnimal::timer)
        .Field("animNames", &IdleAnimal::animNames)
        .Operation("Tick", &IdleAnimal::Tick)
        .Operation("SetAnimClip", &IdleAnimal::SetAnimClip);
    // The three controllers have empty class bodies, so the Base link is all there is to declare.
    // A field added to IdleAnimal is entered once, above, and not in each of them.
    r.Register<GoatController>("GoatController").Base<IdleAnimal>();
    r.Register<ChickenController>("ChickenController").Base<IdleAnimal>();
    r.Register<CattleController>("CattleController").Base<IdleAnimal>();
}

}  // namespace

// The only way in from outside, since the helpers sit in the unnamed namespace. A new helper has
// to be called here or its types stay unregistered.
void RegisterPeopleTypes(TypeRegistry& registry) {
    RegisterPaths(registry);
    RegisterMover(registry);
    RegisterWalkers(registry);
    RegisterIdleAnimals(registry);
    registry.Register<ezlink>("ezlink").Field("sound", &ezlink::sound).Field("source", &ezlink::source);
}

}  // namespace lintas
