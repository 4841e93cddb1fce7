// WaypointMover: moves its object along a WaypointsHolder without physics: it waits where a
// point says so, takes a point's new speed, rolls to each point's angle, and sends a point's
// named operations to its own object on arrival and on departure. After the last point it
// stops, wraps, turns back or repeats a number of times. An optional sphere sweep ahead stops
// it (or slows it) before obstacles. In passenger mode the path is the seat path of its seat
// number on the object tagged "Waypoint". It starts the first time it is enabled.
// Depends on core and physics (casts, Rigidbody) and waypoint.h.
#pragma once

#include <set>
#include <string>

#include "platform/core/field_codec.h"
#include "platform/core/object.h"
#include "world/waypoint.h"

namespace lintas {

class Rigidbody;

enum class FollowType { Simple = 0, Facing = 1, SmoothFacing = 2, SmoothDamping = 3, Teleport = 4, InvertedFacing = 5 };
enum class LoopType { Once = 0, Cycled = 1, PingPong = 2, SeveralTimes = 3 };

// Axes on which targets keep the mover's own coordinate.
struct AxisFlags {
    bool x = false;
    bool y = false;
    bool z = false;
};

template <>
struct FieldCodec<AxisFlags> {
    static nlohmann::json Encode(const AxisFlags& a) { return {{"x", a.x}, {"y", a.y}, {"z", a.z}}; }
    static std::string Decode(const nlohmann::json& j, AxisFlags& out) {
        if (!j.is_object()) return "expected {\"x\", \"y\", \"z\"}";
        for (auto [key, flag] : {std::pair{"x", &out.x}, std::pair{"y", &out.y}, std::pair{"z", &out.z}}) {
            if (!j.contains(key)) continue;
            if (!j[key].is_boolean()) return std::string(key) + " must be true or false";
            *flag = j[key].get<bool>();
        }
        return {};
    }
};

class WaypointMover final : public Component {
public:
    Ref<WaypointsHolder> waypointsHolder;
    FollowType followingType = FollowType::Simple;
    LoopType loopingType = LoopType::Once;
    bool MoveOnWayImmediately = false;
    bool StartFromNearestWaypoint = false;
    AxisFlags ignorePositionAtAxis;
    float damping = 3.f;
    float movementSpeed = 5.f;  // units a second; for SmoothDamping the smoothing time
    float waypointActivationDistance = 1.f;
    int numberOfLoops = 0;
    float preventCollisionDistance = 0.f;  // 0: no obstacle checks
    bool smoothCollisionPreventing = false;
    bool dynamicWaypointsUpdate = false;
    int tempatDuduk = 1;     // seat number in passenger mode
    bool penumpang = false;  // passenger mode

    // Run-time state.
    int currentWaypoint = 0;  // -1 once finished
    int direction = 1;
    Vector3 velocity;
    Vector3 targetPosition;
    float delayTillTime = 0.f;
    int loopNumber = 1;
    bool inMove = false;
    bool suspended = false;
    int previousWaypoint = 0;
    float initialMovementSpeed = 0.f;
    bool callExitFunction = false;  // a departure call is pending
    bool onWaypoint = false;

    void Start() override;
    void Update() override;

    [[nodiscard]] bool isMoving() const { return inMove; }
    [[nodiscard]] bool IsOnWaypoint() const { return onWaypoint; }
    void Suspend(bool state) { suspended = state; }
    void Pause() { suspended = true; }
    void Unpause() { suspended = false; }
    void ChangeWaypointMoverSpeed(float newSpeed) { initialMovementSpeed = newSpeed; }
    void ReverseDirection();
    void SetDirection(int d);
    void ReturnToPreviousWaypoint();

private:
    [[nodiscard]] Vector3 IgnorePositionByAxis(Vector3 p) const;
    [[nodiscard]] int WaypointCount() const;
    [[nodiscard]] Waypoint* PointAt(int index) const;
    // The path of the seat, or the configured one when the seat has none (warned once).
    void TakeSeatPath();
    [[nodiscard]] int NearestWaypoint() const;
    // False when an obstacle ahead holds the mover this frame.
    bool ClearAhead();
    // Returns false when the path has ended in this frame.
    bool Arrive();
    void MaybeDepart();
    void Step(float dt);
    void Roll();
    // Steps the index by one and wraps it round the path.
    void StepIndex(int by);
    void Send(const std::string& operation);

    bool ready_ = false;  // the start step found a usable path
    Rigidbody* body_ = nullptr;
    std::set<std::string> unanswered_;  // operation names already warned about
};

}  // namespace lintas
