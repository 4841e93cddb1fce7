// WaypointMover: one step a frame along the path.
#include "world/waypoint_mover.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace lintas {

namespace {
// Radius of the sphere that ClearAhead sweeps forward; it meets obstacles a little to the side of
// the line of travel, which a thin ray would miss.
constexpr float kObstacleRadius = 0.5f;
}  // namespace

// Ignored axes take the mover's coordinate at the time of the call, so they add nothing to a
// distance or a step. With y ignored, a mover at height 2 turns (3, 9, 4) into (3, 2, 4).
Vector3 WaypointMover::IgnorePositionByAxis(Vector3 p) const {
    const Vector3 own = transform().position();
    if (ignorePositionAtAxis.x) p.x = own.x;
    if (ignorePositionAtAxis.y) p.y = own.y;
    if (ignorePositionAtAxis.z) p.z = own.z;
    return p;
}

int WaypointMover::WaypointCount() const {
    return waypointsHolder ? static_cast<int>(waypointsHolder->waypoints.size()) : 0;
}

// Null covers both an index outside the path, such as the -1 of a finished one, and an entry whose
// point is gone, so callers need a single test.
Waypoint* WaypointMover::PointAt(int index) const {
    if (index < 0 || index >= WaypointCount()) return nullptr;
    return waypointsHolder->waypoints[static_cast<size_t>(index)].get();
}

// Either failure leaves waypointsHolder as configured, and Start then checks whichever path is in
// place.
void WaypointMover::TakeSeatPath() {
    GameObject* seats = GameObject::FindWithTag("Waypoint");
    auto* manager = seats ? seats->GetComponent<WaypointManager>() : nullptr;
    if (!manager) {
        Log::Warning(fmt::format("No seat paths (an object tagged \"Waypoint\" with a WaypointManager) for {}", name()));
        return;
    }
    if (WaypointsHolder* path = manager->SeatPath(tempatDuduk)) {
        waypointsHolder = path;
        return;
    }
    Log::Warning(fmt::format("Seat {} has no seat path for {}", tempatDuduk, name()));
}

// Missing points are skipped and a tie keeps the lower index. If no point is usable the answer is
// 0, which Start then looks up and rejects.
int WaypointMover::NearestWaypoint() const {
    int nearest = 0;
    float best = Mathf::Infinity;
    const Vector3 own = transform().position();
    for (int i = 0; i < WaypointCount(); ++i) {
        const Waypoint* w = PointAt(i);
        if (!w) continue;
        const float d = Vector3::Distance(own, IgnorePositionByAxis(w->transform().position()));
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

// Every early return leaves ready_ false, which keeps Update idle for good, since nothing else
// sets it.
void WaypointMover::Start() {
    if (penumpang) TakeSeatPath();
    if (!waypointsHolder) {
        Log::Warning("No WaypointsHolder attached to " + name());
        return;
    }
    if (WaypointCount() < 2) {
        Log::Warning(fmt::format("WaypointsHolder '{}' of {} has fewer than two waypoints", waypointsHolder->name(), name()));
        return;
    }
    body_ = GetComponent<Rigidbody>();
    // The mover sets the rotation itself in Step and Roll, so physics must not turn the body as
    // well.
    if (body_) body_->SetFreezeRotation(true);
    // The configured speed is saved as the base because ClearAhead rewrites movementSpeed each
    // time it lets the mover pass.
    initialMovementSpeed = movementSpeed;
    currentWaypoint = StartFromNearestWaypoint ? NearestWaypoint() : 0;
    Waypoint* first = PointAt(currentWaypoint);
    if (!first) {
        Log::Warning("Waypoint is missed in " + name());
        return;
    }
    // The jump comes before the target is computed: on an ignored axis the target then keeps the
    // first point's coordinate, not the one the mover was placed at.
    if (MoveOnWayImmediately) transform().SetPosition(first->transform().position());
    targetPosition = IgnorePositionByAxis(first->transform().position());
    ready_ = true;
}

void WaypointMover::Update() {
    if (!ready_ || !waypointsHolder || currentWaypoint == -1) {
        inMove = false;
        return;
    }
    // Checked before the wait and the suspension, so movementSpeed is kept up to date even while
    // the mover stands.
    if (!ClearAhead()) {
        inMove = false;
        return;
    }
    if (suspended || Time::time() < delayTillTime) {
        inMove = false;
        return;
    }
    inMove = true;
    Waypoint* current = PointAt(currentWaypoint);
    if (dynamicWaypointsUpdate && current && targetPosition != current->transform().position())
        targetPosition = IgnorePositionByAxis(current->transform().position());
    // Arrive picks the next target, and the step below already heads for it in the same frame; a
    // wait set on arrival holds from the next Update.
    if (Vector3::Distance(transform().position(), targetPosition) < waypointActivationDistance) {
        if (!Arrive()) return;
    } else {
        onWaypoint = false;
        MaybeDepart();
    }
    Step(Time::deltaTime());
    Roll();
}

bool WaypointMover::ClearAhead() {
    // Without obstacle checks the speed still follows the base speed, or a point's new speed
    // would never take effect.
    if (preventCollisionDistance <= 0.f) {
        movementSpeed = initialMovementSpeed;
        return true;
    }
    CastQuery query;
    query.origin = transform().position();
    query.direction = transform().forward();
    query.maxDistance = preventCollisionDistance;
    query.radius = kObstacleRadius;
    // Without this the sweep could report the mover's own body as an obstacle.
    query.ignore = body_;
    RaycastHit hit;
    if (!Physics::Cast(query, hit)) {
        movementSpeed = initialMovementSpeed;
        return true;
    }
    if (!smoothCollisionPreventing) return false;
    // The speed shrinks in proportion to the free distance, and the mover holds once that is under
    // one unit. With base speed 5 and a reach of 4, an obstacle at 2 gives 2.5, above the limit of
    // 1.25; at 0.8 it gives 1, so the mover stops.
    movementSpeed = initialMovementSpeed * hit.distance / preventCollisionDistance;
    return movementSpeed >= initialMovementSpeed / preventCollisionDistance;
}

// Handles the reached point first, then advances the index and applies the loop rule when it
// leaves the path.
bool WaypointMover::Arrive() {
    if (Waypoint* reached = PointAt(currentWaypoint)) {
        if (reached->delay > 0.f) delayTillTime = Time::time() + reached->delay;
        if (!reached->callFunction.empty()) Send(reached->callFunction);
        // Returning before the index advances keeps this point current, so the mover arrives here
        // again if it is enabled later.
        if (!isActiveAndEnabled()) return false;  // the call ended the figure's part
        // Only the base changes here; ClearAhead carries it into movementSpeed on a later frame.
        if (reached->newMoverSpeed > 0.f) initialMovementSpeed = reached->newMoverSpeed;
    }
    onWaypoint = true;
    previousWaypoint = currentWaypoint;
    currentWaypoint += direction;
    const int last = WaypointCount() - 1;
    if (currentWaypoint < 0 || currentWaypoint > last) {
        switch (loopingType) {
            case LoopType::Once:
                currentWaypoint = -1;
                return false;
            case LoopType::Cycled:
                // Running backwards off the start wraps to the last point, running forwards off
                // the end to the first.
                currentWaypoint = currentWaypoint < 0 ? last : 0;
                break;
            case LoopType::PingPong:
                direction = -direction;
                currentWaypoint = previousWaypoint;
                break;
            case LoopType::SeveralTimes:
                // loopNumber starts at 1 and counts the run in progress: with numberOfLoops 3 the
                // path ends when the third run does, and with 0 or 1 after the first.
                if (loopNumber >= numberOfLoops) {
                    currentWaypoint = -1;
                    return false;
                }
                ++loopNumber;
                currentWaypoint = 0;
                break;
        }
    }
    if (Waypoint* next = PointAt(currentWaypoint)) {
        targetPosition = IgnorePositionByAxis(next->transform().position());
    } else {
        currentWaypoint -= direction;
        Log::Warning("Waypoint is missed in " + name());
    }
    callExitFunction = true;
    return true;
}

// Sends the departure call once per arrival, while the mover is still within the activation
// distance of the point it left. A wait delays it, because Update returns before reaching this.
void WaypointMover::MaybeDepart() {
    const Waypoint* left = PointAt(previousWaypoint);
    if (!left || left->callExitFunction.empty() || !callExitFunction) return;
    if (Vector3::Distance(transform().position(), left->transform().position()) >= waypointActivationDistance) return;
    // Cleared before sending, so the call is no longer pending while its handler runs.
    callExitFunction = false;
    Send(left->callExitFunction);
}

void WaypointMover::Step(float dt) {
    Transform& t = transform();
    const float s = movementSpeed;
    const Vector3 toTarget = targetPosition - t.position();
    // A target closer than 0.0001 units gives no usable direction to look along, so the rotation
    // is left as it is.
    const bool canTurn = toTarget.sqrMagnitude() > 1e-8f;
    switch (followingType) {
        case FollowType::Simple:
            t.SetPosition(Vector3::MoveTowards(t.position(), targetPosition, s * dt));
            break;
        case FollowType::Facing:
            if (canTurn) t.LookAt(targetPosition);
            t.Translate(Vector3::forward() * (s * dt), Space::Self);
            break;
        case FollowType::SmoothFacing:
            // Turns by a share of the remaining angle, so the path curves: at 60 frames a second
            // and damping 3 the share is 0.05 a frame.
            if (canTurn) t.SetRotation(Quaternion::Slerp(t.rotation(), Quaternion::LookRotation(toTarget), dt * damping));
            t.Translate(Vector3::forward() * (s * dt), Space::Self);
            break;
        case FollowType::InvertedFacing:
            if (canTurn) t.LookAt(targetPosition);
            // Having faced the target, it turns its back and then moves backwards, so it still
            // approaches, tail first.
            t.Rotate(Vector3::up(), 180.f, Space::Self);
            t.Translate(Vector3::back() * (s * dt), Space::Self);
            break;
        case FollowType::SmoothDamping:
            t.SetPosition(Vector3::SmoothDamp(t.position(), targetPosition, velocity, movementSpeed, dt));
            break;
        case FollowType::Teleport:
            t.SetPosition(targetPosition);
            break;
    }
}

void WaypointMover::Roll() {
    const Waypoint* from = PointAt(previousWaypoint);
    const Waypoint* to = PointAt(currentWaypoint);
    if (!from || !to) return;
    const float a = Vector3::Distance(from->transform().position(), to->transform().position());
    const float b = Vector3::Distance(transform().position(), targetPosition);
    // The share of the leg already covered: points 10 apart with 4 to go give 0.6, so angles 0 and
    // 20 yield a roll of 12. When both points coincide, as before the first arrival, the share is
    // 1 and the current point's angle applies in full.
    const float f = a > 1e-6f ? Mathf::Clamp01(1.f - b / a) : 1.f;
    const float yaw = transform().localEulerAngles().y;
    // Pitch is reset to zero, which levels a figure that LookAt tilted towards a higher or lower
    // point; Step has already moved it along the tilted direction.
    transform().SetLocalEulerAngles({0.f, yaw, Mathf::Lerp(from->angle, to->angle, f)});
}

// Wraps whatever the loop type: on five points, 4 plus one becomes 0 and 0 minus one becomes 4. A
// finished path at -1 becomes active again.
void WaypointMover::StepIndex(int by) {
    const int count = WaypointCount();
    if (count == 0) return;
    previousWaypoint = currentWaypoint;
    currentWaypoint += by;
    if (currentWaypoint < 0) currentWaypoint = count - 1;
    if (currentWaypoint >= count) currentWaypoint = 0;
    if (Waypoint* w = PointAt(currentWaypoint)) targetPosition = w->transform().position();
}

// The current index is the point ahead, so one step the other way is the point just left: going
// from 2 to 3, the target becomes 2.
void WaypointMover::ReverseDirection() {
    direction = -direction;
    StepIndex(direction >= 1 ? 1 : -1);
}

void WaypointMover::SetDirection(int d) { StepIndex(d >= 1 ? 1 : -1); }

void WaypointMover::ReturnToPreviousWaypoint() {
    currentWaypoint = previousWaypoint;
    Waypoint* w = PointAt(currentWaypoint);
    if (!w) return;
    transform().SetPosition(w->transform().position());
    targetPosition = w->transform().position();
}

void WaypointMover::Send(const std::string& operation) {
    // Looks for a component that knows the operation first, so that an unknown name gives a
    // warning, once per name, instead of passing unnoticed.
    for (const auto& c : gameObject().components())
        if (c->type().FindOperation(operation)) {
            gameObject().SendMessage(operation);
            return;
        }
    if (unanswered_.insert(operation).second)
        Log::Warning(fmt::format("No component of {} answers \"{}\"", name(), operation));
}

}  // namespace lintas
