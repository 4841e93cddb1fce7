// Pure pursuit: aim at the point one look-ahead distance further along the line and turn
// the front wheels onto the circle through it. The look-ahead grows with speed so the
// vehicle does not weave at pace.
#include "app/autopilot.h"

#include <algorithm>
#include <cmath>

#include "app/autopilot_traffic.h"
#include "app/careful_speed.h"
#include "app/road_recovery.h"
#include "platform/core/log.h"
#include "platform/input/touch_input.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/scene_runtime.h"

namespace lintas {
namespace {

// Off the line by more than this, the vehicle was moved (a streaming step, a teleport): plan again.
constexpr float kReplanOffset = 25.f;

// Ground is looked for this far beyond the stopping distance, from this high above the line.
constexpr float kGroundMargin = 15.f;
constexpr float kGroundProbeHeight = 100.f;
// Braking the probe counts on, m/s²: well inside what the brakes give on grass.
constexpr float kProbeDeceleration = 3.f;
// The grade is read over this run of road, starting this far ahead.
constexpr float kGradeFrom = 10.f;
constexpr float kGradeRun = 40.f;
// Through a town's junction it keeps to this speed (m/s), from this far before to after.
constexpr float kJunctionSpeed = 9.f;
constexpr float kJunctionReach = 25.f;
// A recovery within this many metres of the last is the same spot; each repeat sets the
// vehicle down this much further on.
constexpr float kSameSpot = 40.f;
constexpr float kFurtherEachTime = 30.f;
// Junctions are the route's towns that lie on its line, not beside it.
constexpr float kOnTheLine = 40.f;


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
    watch_.Reset();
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
    const VehicleShape& shape = shapes_.For(player);
    last_ = Steer(path_, position, player.transform().forward(), speed_, shape.wheelbase,
                  maxSteer, CarefulTuning(player, controller, shape, position));
    progress_ = path_.Project(position);
    groundAhead_ = GroundAhead(position);
    covered_ = ScreenCovered();
    const float allowed = TrafficAllowedSpeed(player, path_, progress_, shape.size, speed_);
    YieldToTraffic(allowed, speed_, last_);
    const bool boarding = stops_.Adjust(player, path_, progress_, speed_, shape.size.width, last_);
    const bool holding = !groundAhead_ || covered_ || boarding;
    if (holding) HoldShort(last_, speed_);
    Write(last_);
    Recover(player, holding, allowed < kTrafficWaitBelow);
}

// Lying on its side, stuck, or held up for good, the vehicle is set back on the road instead
// of being pushed on or left waiting.
void Autopilot::Recover(GameObject& player, bool holding, bool waiting) {
    // Held still by the trip (loading its first terrain) is no trouble of the driver's.
    if (auto* body = player.GetComponent<Rigidbody>(); body && body->isKinematic()) holding = true;
    const Trouble trouble = watch_.Update(Time::deltaTime(), player.transform().up(), speed_,
                                          last_.pedal, holding, waiting);
    if (trouble == Trouble::None) return;
    watch_.Reset();
    // Coming to grief again where it last did, it is set down further on each time.
    const float s = path_.Project(player.transform().position());
    repeats_ = recoveries_ > 0 && std::fabs(s - lastRecoveryAt_) < kSameSpot ? repeats_ + 1 : 0;
    lastRecoveryAt_ = s;
    // Held up, it is set down past what held it.
    const float further = kFurtherEachTime * (repeats_ + (trouble == Trouble::HeldUp ? 1 : 0));
    if (PutBackOnRoad(player, path_, StuckWatch::Describe(trouble), further))
        ++recoveries_;
}

AutopilotTuning Autopilot::CarefulTuning(const GameObject& player,
                                         const VehicleController* controller,
                                         const VehicleShape& shape, Vector3 position) const {
    AutopilotTuning tuning = tuning_;
    tuning.lateralGrip = CarefulLateralLimit(controller, shape.halfTrack);
    const float s = path_.Project(position);
    float cruise = GradeSpeed(GradeAhead(position, s, player), tuning_.cruiseSpeed);
    const float toJunction = DistanceToNext(junctions_, s - kJunctionReach) - kJunctionReach;
    if (toJunction >= -kJunctionReach)
        cruise = std::min(cruise, ApproachSpeed(toJunction - kJunctionReach, kJunctionSpeed,
                                                tuning.comfortBraking));
    tuning.cruiseSpeed = cruise;
    return tuning;
}

// Rise over run of the ground along the line a little ahead (negative downhill); 0 where
// the ground is not found.
float Autopilot::GradeAhead(Vector3 position, float s, const GameObject& player) const {
    CastQuery down;
    down.direction = Vector3(0.f, -1.f, 0.f);
    down.maxDistance = 4.f * kGroundProbeHeight;
    down.ignore = player.GetComponent<Rigidbody>();
    float heights[2];
    for (int i = 0; i < 2; ++i) {
        const Vector3 at = path_.PointAt(s + kGradeFrom + i * kGradeRun);
        down.origin = Vector3(at.x, position.y + kGroundProbeHeight, at.z);
        RaycastHit hit;
        if (!Physics::Cast(down, hit)) return 0.f;
        heights[i] = hit.point.y;
    }
    return (heights[1] - heights[0]) / kGradeRun;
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
    bool onMap = false;
    path_ = planner_.TripLine(world_, position, PlayerPrefs::GetString("KotaAsal"),
                              PlayerPrefs::GetString("KotaTujuan"), onMap);
    pathSource_ = onMap ? "map" : "markers";
    FindJunctions();
}

void Autopilot::FindJunctions() {
    junctions_.clear();
    if (pathSource_ != "map") return;
    for (const Vector3& town : planner_.MapJunctions(PlayerPrefs::GetString("KotaAsal"),
                                                     PlayerPrefs::GetString("KotaTujuan"))) {
        float offset = 0.f;
        const float s = path_.Project(town, &offset);
        if (offset < kOnTheLine) junctions_.push_back(s);
    }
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

    // Every curve in braking reach is met at the vehicle's careful sideways limit.
    const float horizon =
        tuning.cruiseSpeed * tuning.cruiseSpeed / (2.f * tuning.comfortBraking) + 30.f;
    float target = std::min(
        tuning.cruiseSpeed, CurveSpeed(path, s, tuning.lateralGrip, tuning.comfortBraking, horizon));
    // Slow enough to stop at the end with a gentle deceleration.
    target = std::min(target, ApproachSpeed(remaining - tuning.stopDistance, 0.f,
                                            tuning.comfortBraking));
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
    status["recoveries"] = recoveries_;
    status["stops"] = stops_.Status();
    return status;
}

}  // namespace lintas
