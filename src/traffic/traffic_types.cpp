// Fields in the order the classes declare them, so scenes and the console see them that way.
#include "traffic/traffic_types.h"

#include "platform/physics/car_controller.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "traffic/car_ai_controller.h"
#include "traffic/move_path.h"
#include "traffic/particle_system_recycler.h"
#include "traffic/recycler_manager.h"
#include "traffic/traffic_manager.h"
#include "traffic/traffic_path.h"
#include "traffic/traffic_stop.h"

namespace lintas {

namespace {

// Describes the traffic classes to a TypeRegistry, each under a string name, with its fields and
// operations bound as member pointers. RegisterTrafficTypes is the one entry point and runs three
// helpers in turn, for pools, paths and traffic. TrafficManager names WalkPath as its base, and
// WalkPath is entered by the helper that runs before it. The strings are independent of the C++
// identifiers, so renaming a member leaves its registered name as it was.
void RegisterPools(TypeRegistry& r) {
    using R = RecyclerManager;
    r.Register<R>("RecyclerManager")
        .Field("Pools", &R::Pools)
        .Operation("OutCount", &R::OutCount)
        .Operation("IdleCount", &R::IdleCount);
    using E = ParticleSystemRecycler;
    r.Register<E>("ParticleSystemRecycler")
        .Field("AutoPlay", &E::AutoPlay)
        .Field("TimeOut", &E::TimeOut)
        .Field("particles", &E::particles);
}

void RegisterPaths(TypeRegistry& r) {
    using W = WalkPath;
    // _forward and points are left out: WalkPath::DrawCurved fills both from the fields listed
    // here. pointLength is listed, but a build overwrites it too, so a value set by hand lasts
    // only until the next one.
    r.Register<W>("WalkPath")
        .Field("numberOfWays", &W::numberOfWays)
        .Field("lineSpacing", &W::lineSpacing)
        .Field("loopPath", &W::loopPath)
        .Field("direction", &W::direction)
        .Field("pathPoint", &W::pathPoint)
        .Field("pathPointTransform", &W::pathPointTransform)
        .Field("pointLength", &W::pointLength);
    using M = MovePath;
    r.Register<M>("MovePath")
        .Field("_walkPointThreshold", &M::_walkPointThreshold)
        .Field("w", &M::w)
        .Field("forward", &M::forward)
        .Field("walkPath", &M::walkPath)
        .Field("finishPos", &M::finishPos)
        .Field("nextFinishPos", &M::nextFinishPos)
        .Field("targetPoint", &M::targetPoint)
        .Field("targetPointsTotal", &M::targetPointsTotal)
        .Field("loop", &M::loop);
    using P = PathManager;
    r.Register<P>("PathManager")
        .Field("waypoints", &P::waypoints)
        .Field("drawCurved", &P::drawCurved)
        .Field("size", &P::size)
        .Field("radius", &P::radius);
    // Enters the name alone, with no fields, operations or base.
    r.Register<TrafficPath>("TrafficPath");
    using S = TrafficStop;
    // The first two fields place the band across the road: laneOffset 3 with halfWidth 2 covers 1
    // to 5 m along the right axis. The list of active lines is static and kept by OnEnable and
    // OnDisable, so it is no field.
    r.Register<S>("TrafficStop")
        .Field("laneOffset", &S::laneOffset)
        .Field("halfWidth", &S::halfWidth)
        .Field("bothWays", &S::bothWays)
        .Field("setBack", &S::setBack);
}

void RegisterTraffic(TypeRegistry& r) {
    using T = TrafficManager;
    // The lane grid's own fields are not repeated here, since they belong to WalkPath, named as
    // the base.
    r.Register<T>("TrafficManager")
        .Base<WalkPath>()
        .Field("moveSpeed", &T::moveSpeed)
        .Field("PoolLabels", &T::PoolLabels)
        .Field("player", &T::player)
        .Field("spawnPeriod", &T::spawnPeriod)
        .Operation("SpawnAwal", &T::SpawnAwal)
        .Operation("SpawnTraffic", &T::SpawnTraffic)
        .Operation("spawned", &T::spawned);
    using C = CarAIController;
    r.Register<C>("CarAIController")
        .Field("rigbody", &C::rigbody)
        .Field("bc", &C::bc)
        .Field("movePath", &C::movePath)
        .Field("carMove", &C::carMove)
        .Field("startSpeed", &C::startSpeed)
        .Field("curMoveSpeed", &C::curMoveSpeed)
        .Field("angleBetweenPoint", &C::angleBetweenPoint)
        .Field("upTurnTimer", &C::upTurnTimer)
        .Field("moveBrake", &C::moveBrake)
        .Field("isACar", &C::isACar)
        .Field("isABike", &C::isABike)
        .Field("tempStop", &C::tempStop)
        .Field("player", &C::player)
        .Field("hilang", &C::hilang)
        .Field("waktu", &C::waktu)
        .Field("moveSpeed", &C::moveSpeed)
        .Field("maxAngleToMoveBreak", &C::maxAngleToMoveBreak)
        .Field("aheadLimit", &C::aheadLimit);
}

}  // namespace

// A new traffic class has to be added to one of these helpers to be registered from here.
void RegisterTrafficTypes(TypeRegistry& registry) {
    RegisterPools(registry);
    RegisterPaths(registry);
    RegisterTraffic(registry);
}

}  // namespace lintas
