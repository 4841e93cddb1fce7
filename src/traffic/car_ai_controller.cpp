// CarAIController: following the lane, holding back, and going home to the pool.
#include "traffic/car_ai_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/car_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "traffic/far_glide.h"
#include "traffic/junction_traffic.h"
#include "traffic/lane_link.h"
#include "traffic/move_path.h"
#include "traffic/pooled.h"
#include "traffic/recycler_manager.h"
#include "traffic/traffic_manager.h"
#include "traffic/traffic_sight.h"
#include "traffic/traffic_stop.h"

namespace lintas {

namespace {
constexpr float kFacingAway = 60.f;       // degrees
constexpr float kFacingAwayTime = 2.f;    // seconds
constexpr float kOverturnTime = 1.f;      // seconds with fewer than three wheels down
constexpr float kMaxSteer = 30.f;         // degrees
constexpr float kLookAheadReach = 5.f;    // metres from the target where the aim moves on
constexpr float kTurnWindow = 10.f;       // metres from the target where turns are read
constexpr float kSlowInTurns = 0.3f;      // of startSpeed
constexpr float kFellOffWorld = -50.f;    // metres
constexpr float kVehicleStandoff = 4.f;   // metres left to the vehicle ahead when stopped
constexpr float kStopLineStandoff = 1.f;  // metres left to a stop line
constexpr float kLookRange = 70.f;        // metres looked ahead for vehicles and stop lines
constexpr float kStandingSpeed = 0.5f;    // m/s
constexpr float kLookAlongLane = 3.f;     // metres
// Standing this long with no red light ahead, the car is stuck: it goes back unseen.
constexpr float kStuckTime = 45.f;
constexpr float kStandBeforePuff = 1.f;   // seconds
constexpr float kHardBraking = 4.f;       // m/s²
constexpr const char* kExhaustPool = "AsapKnalpot";
constexpr const char* kDustPool = "Debu";
constexpr float kFaceOffTime = 4.f;       // seconds stood nose to nose with the player
// Harder than this it does not try to stop for a line that just turned red: it goes on.
constexpr float kHardestStopForLine = 7.f;
constexpr float kGroundProbe = 1.5f;      // metres above and below the lane the road is looked for
constexpr float kGiveWayStandoff = 1.5f;  // metres short of the lane's end, giving way
constexpr float kReplanTime = 1.f;        // seconds between looks for a lane to go on to
// The player's vehicle moving further than this in one step was set down elsewhere.
constexpr float kPlayerJump = 20.f;  // metres
// With the player's vehicle following this close behind, it does not hold back where it
// cannot go on: the player would wait behind it.
constexpr float kPlayerFollowing = 150.f;  // metres


float HorizontalDistance(Vector3 a, Vector3 b) { return Flat(a - b).magnitude(); }

// atan2(n . (a x b), a . b) in degrees.
float AngleSigned(Vector3 a, Vector3 b, Vector3 n) {
    return std::atan2(Vector3::Dot(n, Vector3::Cross(a, b)), Vector3::Dot(a, b)) * Mathf::Rad2Deg;
}
}  // namespace

void CarAIController::Awake() {
    rigbody = GetComponent<Rigidbody>();
    movePath = LiveComponent<MovePath>(gameObject());
    carMove = GetComponent<CarController>();
    size_ = TrafficSense::HalfExtentsOf(gameObject());
    gliding_ = rigbody && !rigbody->enabled();
}

void CarAIController::Start() {
    if (!player) player = GameObject::FindWithTag("Player");
    startSpeed = moveSpeed;
    const std::vector<WheelCollider*> wheels = GetComponentsInChildren<WheelCollider>(true);
    isACar = wheels.size() >= 3;
    isABike = !isACar;
    bc = GetComponent<BoxCollider>();
    // The wheels ahead of the centre steer; found once, they stay with the vehicle.
    for (WheelCollider* wheel : wheels)
        if (wheel->localPosition().z > 0.f) frontWheels_.push_back(wheel);
    if (player && !playerSized_) playerSize_ = TrafficSense::HalfExtentsOf(*player);
    if (player) lastPlayerAt_ = player->transform().position();
    aheadLimit = moveSpeed;
    settledHeight_ = FarGlide::SettledHeight(transform(), wheels, rigbody ? rigbody->mass() : 0.f);
    if (gliding_ && movePath) glideHeight_ = GlideHeight(false);
}

void CarAIController::Meet(GameObject& who, HalfExtents size) {
    player = &who;
    playerSize_ = size;
    playerSized_ = true;
    lastPlayerAt_ = who.transform().position();
}

CarAIController::~CarAIController() { TrafficSense::Forget(this); }

void CarAIController::OnDisable() {
    TrafficSense::Forget(this);
    // Back in the pool at rest. A car that glided keeps its body switched off there, so a
    // hand-out far from the player costs the physics nothing (see Awake).
    if (!rigbody) return;
    rigbody->SetVelocity(Vector3::zero());
    rigbody->SetAngularVelocity(Vector3::zero());
}

void CarAIController::ReturnToPool() {
    if (returned_) return;
    returned_ = true;
    TrafficSense::Forget(this);
    ObjectPoolingExtentions::Recycle(&gameObject());
}

void CarAIController::Update() {
    if (returned_) return;
    const Vector3 position = transform().position();
    if (carMove && isACar && !gliding_) {
        // Throttle up to the allowed speed; the cap in Drive does the slowing. Standing, the
        // hand brake holds it (the foot brake would back it up).
        const float allowed = std::min(curMoveSpeed, aheadLimit);
        const float speed = carMove->speed();
        const float accel = allowed > speed + 0.2f ? Mathf::Clamp01((allowed - speed) * 0.5f + 0.3f) : 0.f;
        const float hold = allowed < 0.3f && speed < 1.f ? 1.f : 0.f;
        carMove->Move(accel, 0.f, hold, 0.f);
        Effects(speed, accel);
    }
    if (player && Vector3::Distance(position, player->transform().position()) > kFarFromPlayer) ReturnToPool();
    if (position.y < kFellOffWorld || !movePath || !movePath->walkPath) ReturnToPool();
    if (!movePath) return;
    const Vector3 toTarget = Flat(movePath->finishPos - position);
    const float a = std::abs(AngleSigned(Flat(transform().forward()), toTarget, Vector3::up()));
    angleBetweenPoint = a;
    // Held a little short of its lane's end, the target is too close for its bearing to say
    // anything.
    if (a > kFacingAway && !givingWay_) {
        hilang = true;
        waktu += Time::deltaTime();
        if (waktu > kFacingAwayTime) ReturnToPool();
    } else {
        waktu = 0.f;
    }
}

void CarAIController::Effects(float speed, float accel) {
    const float dt = Time::deltaTime();
    const Vector3 back = transform().position() - transform().forward() * size_.length + Vector3(0.f, 0.4f, 0.f);
    if (speed < kStandingSpeed) {
        standingFor_ += dt;
        dusted_ = false;
    } else if (standingFor_ > kStandBeforePuff && accel > 0.5f) {
        RecyclerManager::Spawn(kExhaustPool, back, Quaternion::LookRotation(-transform().forward()));
        standingFor_ = 0.f;
    } else if (speed > 2.f) {
        standingFor_ = 0.f;
    }
    if (dt > 0.f && !dusted_ && speed > 5.f && (lastSpeed_ - speed) / dt > kHardBraking) {
        const Vector3 front = transform().position() + transform().forward() * (size_.length * 0.6f);
        RecyclerManager::Spawn(kDustPool, front, transform().rotation());
        dusted_ = true;
    }
    lastSpeed_ = speed;
}

void CarAIController::FixedUpdate() {
    if (returned_ || !movePath) return;
    if (PlayerSetDownBeside()) {
        ReturnToPool();
        return;
    }
    FollowReach();
    NoteSelf();
    GetPath();
    if (returned_) return;
    PlanWayOn();
    Drive();
    // Slow through a turn, back to speed once it lies behind.
    moveSpeed = moveBrake ? startSpeed * kSlowInTurns : startSpeed;
}

void CarAIController::NoteSelf() {
    SeenVehicle me;
    me.owner = this;
    me.position = transform().position();
    me.forward = transform().forward();
    me.speed = rigbody ? Vector3::Dot(rigbody->velocity(), me.forward) : 0.f;
    me.halfLength = size_.length;
    me.halfWidth = size_.width;
    TrafficSense::Note(me);
}

bool CarAIController::TargetReached(float distance) const {
    if (distance <= movePath->_walkPointThreshold) return true;
    // Passed it a little to the side: the target now lies behind, close by.
    const Vector3 toTarget = Flat(movePath->finishPos - transform().position());
    return distance < kLookAheadReach && Vector3::Dot(toTarget, Flat(transform().forward())) < 0.f;
}

void CarAIController::GetPath() {
    MovePath& cursor = *movePath;
    const Vector3 position = transform().position();
    const float d = HorizontalDistance(position, cursor.finishPos);
    const Vector3 aim = d < kLookAheadReach ? cursor.LookAheadPoint() : cursor.finishPos;
    if (isABike) {
        const Vector3 look = Flat(aim - position);
        if (look.magnitude() > 0.f) {
            const Quaternion blended = Quaternion::Slerp(transform().rotation(), Quaternion::LookRotation(look),
                                                         4.f * Time::fixedDeltaTime());
            Quaternion r = transform().rotation();
            r.y = blended.y;
            r.w = blended.w;
            transform().SetRotation(r);
        }
    }
    if (d < kTurnWindow) {
        if (cursor.nextFinishPos != Vector3::zero()) {
            angleBetweenPoint = std::abs(
                AngleSigned(cursor.nextFinishPos - position, transform().forward(), Vector3::up()));
            if (angleBetweenPoint > maxAngleToMoveBreak) moveBrake = true;
        }
    } else {
        moveBrake = false;
    }
    if (!TargetReached(d)) {
        if (isABike && Time::deltaTime() > 0.f) PushBike(cursor.finishPos);
        return;
    }
    // Nowhere to go on (the next scene is not loaded, or the road ends): its trip is over. It
    // comes this far only unseen or with the player close (see LimitAtLaneEnd).
    if (!cursor.Advance()) ReturnToPool();
}

void CarAIController::PlanWayOn() {
    MovePath& cursor = *movePath;
    if (!cursor.AtLaneEnd() || cursor.HasWayOn() || !cursor.walkPath) return;
    planWait_ -= Time::fixedDeltaTime();
    if (planWait_ > 0.f) return;
    std::vector<WayOn> ways = LaneLink::WaysOn(*cursor.walkPath, cursor.w, TrafficManager::Live());
    planWait_ = ways.empty() ? kReplanTime : 0.f;
    if (ways.empty()) return;
    cursor.PlanWayOn(std::move(ways[static_cast<size_t>(Random::Range(0, static_cast<int>(ways.size())))]));
}

float CarAIController::LimitAtLaneEnd(Vector3 position, Vector3 forward, const SeenVehicle* seenPlayer) {
    givingWay_ = false;
    const MovePath& cursor = *movePath;
    if (cursor.Across()) return cursor.SpeedAcross();
    if (!cursor.AtLaneEnd()) return moveSpeed;
    const float toEnd = HorizontalDistance(position, cursor.LaneEnd());
    if (!cursor.HasWayOn()) {
        // Nowhere to go on yet. In the player's view it holds back short of the end rather
        // than vanish there, until a lane to go on to turns up (the next scene loads) or the
        // camera looks away; but never in anyone's way: with the player's vehicle following,
        // or another car come to stand behind it, it drives on to the end as before, so no
        // queue grows there.
        if (InCameraView(position) && !PlayerFollowing(position, forward) && !QueuedBehind(position, forward)) {
            givingWay_ = true;
            return TrafficSense::SafeSpeed(toEnd, 0.f, kGiveWayStandoff);
        }
        return moveSpeed;
    }
    givingWay_ = !JunctionTraffic::Clear(cursor.PlannedWay(), this, position, forward, size_, seenPlayer);
    if (givingWay_) return TrafficSense::SafeSpeed(toEnd, 0.f, kGiveWayStandoff);
    return TrafficSense::SafeSpeed(toEnd, cursor.SpeedAcross(), 0.f);
}

bool CarAIController::PlayerSetDownBeside() {
    if (!player) return false;
    const Vector3 at = player->transform().position();
    const bool jumped = HorizontalDistance(at, lastPlayerAt_) > kPlayerJump;
    lastPlayerAt_ = at;
    return jumped && HorizontalDistance(transform().position(), at) < TrafficManager::kPlayerClearance;
}

bool CarAIController::QueuedBehind(Vector3 position, Vector3 forward) const {
    // Looking back, a car that faces this way is oncoming: it counts while it stands.
    return TrafficSense::NearestAhead(this, position, -forward, size_, kVehicleStandoff + 2.f, true).distance >= 0.f;
}

bool CarAIController::PlayerFollowing(Vector3 position, Vector3 forward) const {
    if (!player) return false;
    const Transform& p = player->transform();
    const Vector3 fromPlayer = Flat(position - p.position());
    return fromPlayer.magnitude() < kPlayerFollowing && Vector3::Dot(fromPlayer, forward) > 0.f &&
           Vector3::Dot(Flat(p.forward()), forward) > 0.f;
}

void CarAIController::PushBike(Vector3 target) {
    if (!rigbody) return;
    const Vector3 v = rigbody->velocity();
    Vector3 dir = target - transform().position();
    dir.y = v.y;
    dir = dir.normalized();
    const float speed = std::min(curMoveSpeed, aheadLimit);
    rigbody->SetVelocity(Vector3(dir.x * speed, v.y, dir.z * speed));
}

float CarAIController::LimitAhead(bool& headOnWithPlayer) {
    headOnWithPlayer = false;
    const Vector3 position = transform().position();
    // Looked along the lane: towards the target once it is a few metres off, so a queue
    // round a bend stays in view.
    const Vector3 toTarget = Flat(movePath->finishPos - position);
    const Vector3 forward = toTarget.magnitude() > kLookAlongLane ? toTarget.normalized()
                                                                  : Flat(transform().forward()).normalized();
    float limit = moveSpeed;
    const GapAhead car = TrafficSense::NearestAhead(this, position, forward, size_, kLookRange, false);
    if (car.distance >= 0.f)
        limit = std::min(limit, TrafficSense::SafeSpeed(car.distance, car.speed, kVehicleStandoff));
    SeenVehicle p;
    if (player) {
        p.position = player->transform().position();
        p.forward = player->transform().forward();
        if (auto* body = player->GetComponent<Rigidbody>()) p.speed = Vector3::Dot(body->velocity(), p.forward);
        p.halfLength = playerSize_.length;
        p.halfWidth = playerSize_.width;
        const GapAhead gap = TrafficSense::Ahead(p, position, forward, size_, kLookRange);
        if (gap.distance >= 0.f) {
            const float forPlayer = TrafficSense::SafeSpeed(gap.distance, gap.speed, kVehicleStandoff);
            limit = std::min(limit, forPlayer);
            headOnWithPlayer = forPlayer < kStandingSpeed;
        }
    }
    const float atEnd = LimitAtLaneEnd(position, forward, player ? &p : nullptr);
    limit = std::min(limit, atEnd);
    // Giving way to the player's vehicle alone, with nobody else across.
    if (player && givingWay_ && atEnd < kStandingSpeed && movePath->HasWayOn() &&
        JunctionTraffic::Clear(movePath->PlannedWay(), this, position, forward, size_, nullptr))
        headOnWithPlayer = true;
    // Held by the player's vehicle while it stands in front of that vehicle too, neither can
    // go first: nose to nose, or the player waiting for it across the junction.
    if (player) headOnWithPlayer = headOnWithPlayer && Vector3::Dot(Flat(position - p.position), Flat(p.forward)) > 0.f;
    const Vector3 nose = position + forward * size_.length;
    const float line = TrafficStop::DistanceAhead(nose, forward, kLookRange);
    heldByLine_ = line >= 0.f;
    if (line >= 0.f) {
        const float speed = rigbody ? Flat(rigbody->velocity()).magnitude() : 0.f;
        const float room = std::max(0.01f, line - kStopLineStandoff);
        // Too close to stop when it turned red: drive on through.
        if (speed * speed / (2.f * room) <= kHardestStopForLine)
            limit = std::min(limit, TrafficSense::SafeSpeed(line, 0.f, kStopLineStandoff));
    }
    return limit;
}

void CarAIController::Drive() {
    const float dt = Time::fixedDeltaTime();
    if (tempStop) {
        curMoveSpeed = Mathf::Lerp(curMoveSpeed, 0.f, 2.f * dt);
        if (curMoveSpeed < 0.2f) curMoveSpeed = 0.f;
    } else {
        curMoveSpeed = Mathf::Lerp(curMoveSpeed, moveSpeed, dt);
    }
    bool headOn = false;
    aheadLimit = LimitAhead(headOn);
    // Facing the player's vehicle so that neither can pass: give the road back.
    const bool standing = rigbody && Flat(rigbody->velocity()).magnitude() < kStandingSpeed;
    faceOffTimer_ = headOn && standing ? faceOffTimer_ + dt : 0.f;
    if (faceOffTimer_ > kFaceOffTime) {
        ReturnToPool();
        return;
    }
    stuckFor_ = standing && !heldByLine_ ? stuckFor_ + dt : 0.f;
    if (stuckFor_ > kStuckTime && !InCameraView(transform().position())) {
        ReturnToPool();
        return;
    }
    if (gliding_) {
        Glide(dt);
        return;
    }
    if (carMove && isACar) {
        if (carMove->GroundedWheelCount() < 3) {
            upTurnTimer += dt;
            if (upTurnTimer > kOverturnTime) {
                ReturnToPool();
                return;
            }
        } else {
            upTurnTimer = 0.f;
        }
    }
    if (isACar) SteerFrontWheels();
    if (!rigbody) return;
    // Only along the ground: capping the fall too would leave a car hovering where it was
    // placed until it gathered speed.
    const float cap = std::min(curMoveSpeed, aheadLimit);
    const Vector3 v = rigbody->velocity();
    const float speed = Flat(v).magnitude();
    if (speed > cap && speed > 0.f) {
        const float keep = cap / speed;
        rigbody->SetVelocity(Vector3(v.x * keep, v.y, v.z * keep));
    }
}

void CarAIController::FollowReach() {
    if (!player || !rigbody) return;
    const float distance = Vector3::Distance(transform().position(), player->transform().position());
    const bool glide = FarGlide::Glides(gliding_, distance);
    if (glide == gliding_) return;
    gliding_ = glide;
    if (!glide) {
        // On its wheels again at the speed it glided, upright and not turning.
        rigbody->SetAngularVelocity(Vector3::zero());
        SetOnWheels(true);
        return;
    }
    glideSpeed_ = std::max(0.f, Vector3::Dot(rigbody->velocity(), transform().forward()));
    const bool standing = carMove && carMove->GroundedWheelCount() >= 3;
    SetOnWheels(false);
    glideHeight_ = GlideHeight(standing);
}

void CarAIController::SetOnWheels(bool on) {
    rigbody->SetEnabled(on);
    // Off the physics its box would stay in the world as scenery, moved by hand every step.
    if (bc) bc->SetEnabled(on);
}

float CarAIController::GlideHeight(bool standing) const {
    const Vector3 at = transform().position();
    const float lane = movePath->LaneHeightAt(at);
    if (standing) return at.y - lane;
    RaycastHit road;
    const Vector3 above(at.x, lane + kGroundProbe, at.z);
    if (!Physics::Raycast(above, Vector3::down(), road, 2.f * kGroundProbe)) return 0.f;
    return road.point.y + settledHeight_ - lane;
}

void CarAIController::Glide(float dt) {
    const Vector3 target = movePath->finishPos + Vector3(0.f, glideHeight_, 0.f);
    FarGlide::Step(transform(), target, std::min(curMoveSpeed, aheadLimit), dt, glideSpeed_);
    // The body keeps this for the drivers behind, and starts with it on the wheels again.
    rigbody->SetVelocity(transform().forward() * glideSpeed_);
}

void CarAIController::SteerFrontWheels() {
    const Vector3 position = transform().position();
    const float angle = Mathf::Clamp(
        AngleSigned(transform().forward(), movePath->finishPos - position, transform().up()), -kMaxSteer, kMaxSteer);
    for (WheelCollider* wheel : frontWheels_) wheel->SetSteerAngle(angle);
}

}  // namespace lintas
