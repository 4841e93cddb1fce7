// Pure pursuit: aim at the point one look-ahead distance further along the line and turn
// the front wheels onto the circle through it. The look-ahead grows with speed so the
// vehicle does not weave at pace.
#include "app/autopilot.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/input/touch_input.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/wheel_collider.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/scene_runtime.h"

namespace lintas {
namespace {

constexpr float kDefaultWheelbase = 5.f;
// Off the line by more than this, the vehicle was moved (a streaming step, a teleport): plan again.
constexpr float kReplanOffset = 25.f;
// The map's route is used only while the vehicle stands on it; else the world is not the map.
constexpr float kOnMapRoute = 60.f;

// Ground is looked for this far beyond the stopping distance, from this high above the line.
constexpr float kGroundMargin = 15.f;
constexpr float kGroundProbeHeight = 100.f;
// Braking the probe counts on, m/s²: well inside what the brakes give on grass.
constexpr float kProbeDeceleration = 3.f;

Vector3 Flat(Vector3 v) {
    return Vector3(v.x, 0.f, v.z);
}

float Wheelbase(const GameObject& player) {
    float front = -1e9f, back = 1e9f;
    for (WheelCollider* wheel : player.GetComponentsInChildren<WheelCollider>()) {
        const float z = player.transform().InverseTransformPoint(wheel->transform().position()).z;
        front = std::max(front, z);
        back = std::min(back, z);
    }
    return front - back > 0.5f ? front - back : kDefaultWheelbase;
}

float ForwardSpeed(const GameObject& player, const VehicleController* controller) {
    if (controller) return controller->speed();
    if (auto* body = player.GetComponent<Rigidbody>())
        return Vector3::Dot(body->velocity(), player.transform().forward());
    return 0.f;
}

std::vector<std::string> LoadedSceneNames(const World& world) {
    std::vector<std::string> names;
    for (const Scene* scene : world.scenes()) names.push_back(scene->name());
    return names;
}

}  // namespace

Autopilot::Autopilot(World& world, std::filesystem::path mapFile)
    : world_(world), planner_(std::move(mapFile)) {
    world_.AddSystem(*this);
}

Autopilot::~Autopilot() {
    world_.RemoveSystem(*this);
}

void Autopilot::SetOn(bool on) {
    if (on == on_) return;
    if (!on) Write(DriveCommand{});
    on_ = on;
    path_ = RoadPath();
}

void Autopilot::FrameBegin() {
    if (!on_) return;
    GameObject* player = world_.FindWithTag("Player");
    if (!player) {
        Write(DriveCommand{});
        return;
    }
    Drive(*player);
}

void Autopilot::Drive(GameObject& player) {
    const Vector3 position = player.transform().position();
    if (NeedsReplan(position)) Replan(position);
    auto* controller = player.GetComponentInChildren<VehicleController>();
    speed_ = ForwardSpeed(player, controller);
    const float maxSteer = controller ? controller->maxSteerAngle() : 35.f;
    last_ = Steer(path_, position, player.transform().forward(), speed_, Wheelbase(player),
                  maxSteer, tuning_);
    progress_ = path_.Project(position);
    groundAhead_ = GroundAhead(position);
    covered_ = ScreenCovered();
    if (!groundAhead_ || covered_) HoldShort(last_, speed_);
    Write(last_);
}

// The next terrain streams in while the vehicle drives on; where the line runs past the
// loaded ground the vehicle stops short of the edge instead of falling off the world.
bool Autopilot::GroundAhead(Vector3 position) const {
    const float stopping = speed_ * speed_ / (2.f * kProbeDeceleration);
    const Vector3 probe = path_.PointAt(progress_ + stopping + kGroundMargin);
    const Vector3 from(probe.x, position.y + kGroundProbeHeight, probe.z);
    return Physics::Raycast(from, Vector3(0.f, -1.f, 0.f), 4.f * kGroundProbeHeight);
}

// A streaming step covers the screen while it loads and raises the loader's budget for as
// long; nobody drives blind, and driving on could carry the vehicle into the new terrain's
// trigger back, which would then decide where it is placed.
bool Autopilot::ScreenCovered() const {
    const SceneRuntime* scenes = SceneRuntime::For(world_);
    return scenes && scenes->sliceBudget() > SceneRuntime::kDefaultSliceBudget;
}

void Autopilot::HoldShort(DriveCommand& command, float speed) {
    command.pedal = speed > 0.5f ? -1.f : 0.f;
    command.handBrake = speed < 1.f ? 1.f : 0.f;
}

bool Autopilot::NeedsReplan(Vector3 position) const {
    if (path_.empty()) return true;
    float offset = 0.f;
    (void)path_.Project(position, &offset);
    if (offset > kReplanOffset) return true;
    // The trigger to aim for changes with the terrain scenes loaded.
    return pathSource_ == "markers" && LoadedSceneNames(world_) != scenesAtPlan_;
}

void Autopilot::Replan(Vector3 position) {
    scenesAtPlan_ = LoadedSceneNames(world_);
    const GameObject* finish = world_.FindWithTag("Finish");
    RoadPath route = planner_.MapRouteFrom(position, PlayerPrefs::GetString("KotaAsal"),
                                           PlayerPrefs::GetString("KotaTujuan"));
    float offset = 0.f;
    if (!route.empty()) (void)route.Project(position, &offset);
    if (!route.empty() && offset < kOnMapRoute) {
        // The finish marker stands at the city's anchor, a little off the road's end.
        if (finish) route.Append(finish->transform().position());
        path_ = std::move(route);
        pathSource_ = "map";
        return;
    }
    const Vector3 goal =
        finish ? finish->transform().position() : position + Vector3(0.f, 0.f, 1.f) * 100.f;
    path_ = RoutePlanner::MarkerRoute(world_, position, goal);
    pathSource_ = "markers";
}

DriveCommand Autopilot::Steer(const RoadPath& path, Vector3 position, Vector3 forward, float speed,
                              float wheelbase, float maxSteerDegrees,
                              const AutopilotTuning& tuning) {
    DriveCommand command;
    if (path.empty()) {
        command.handBrake = 1.f;
        return command;
    }
    const float s = path.Project(position);
    const float remaining = path.length() - s;
    const Vector3 ahead = Flat(forward).normalized();
    const Vector3 right(ahead.z, 0.f, -ahead.x);

    const float lookahead = tuning.minLookahead + tuning.lookaheadPerSpeed * std::fabs(speed);
    const Vector3 toTarget = Flat(path.PointAt(s + lookahead) - position);
    const float x = Vector3::Dot(toTarget, right);
    const float z = Vector3::Dot(toTarget, ahead);
    const float reach = std::max(toTarget.sqrMagnitude(), 1e-4f);
    float steerDegrees = 0.f;
    if (z > 0.f) {
        const float curvature = 2.f * x / reach;
        steerDegrees = std::atan(wheelbase * curvature) * Mathf::Rad2Deg;
    } else {
        // The target is behind: turn as hard as the wheels go toward its side.
        steerDegrees = x < 0.f ? -maxSteerDegrees : maxSteerDegrees;
    }
    command.steer = Mathf::Clamp(steerDegrees / std::max(maxSteerDegrees, 1.f), -1.f, 1.f);

    // A turn of θ radians over w metres is a curve of radius w/θ, safe up to √(grip·r).
    const float turn = path.TurnAhead(s, tuning.curveWindow) * Mathf::Deg2Rad;
    float target = tuning.cruiseSpeed;
    if (turn > 1e-3f)
        target = std::min(target, std::sqrt(tuning.lateralGrip * tuning.curveWindow / turn));
    // Slow enough to stop at the end with a gentle deceleration.
    target =
        std::min(target, std::sqrt(2.f * 1.5f * std::max(remaining - tuning.stopDistance, 0.f)));
    if (remaining <= tuning.stopDistance) {
        command.pedal = speed > 0.5f ? -1.f : 0.f;
        command.handBrake = speed < 1.f ? 1.f : 0.f;
        return command;
    }
    command.pedal = Mathf::Clamp((target - speed) * tuning.speedGain, -1.f, 1.f);
    return command;
}

void Autopilot::Write(const DriveCommand& command) {
    TouchInput::SetAxis(AxisFeed::Control, "Horizontal", command.steer);
    TouchInput::SetAxis(AxisFeed::Control, "Vertical", command.pedal);
    TouchInput::SetAxis(AxisFeed::Control, "Jump", command.handBrake);
}

nlohmann::json Autopilot::Status() const {
    nlohmann::json status = {{"on", on_}};
    if (!on_) return status;
    status["source"] = pathSource_;
    status["length"] = path_.length();
    status["progress"] = progress_;
    status["speed"] = speed_;
    status["steer"] = last_.steer;
    status["pedal"] = last_.pedal;
    status["handBrake"] = last_.handBrake;
    status["groundAhead"] = groundAhead_;
    status["screenCovered"] = covered_;
    return status;
}

}  // namespace lintas
