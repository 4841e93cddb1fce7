// StopService: approach, stop, board, drive on.
#include "app/stop_service.h"

#include <algorithm>
#include <cmath>

#include "app/autopilot.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/core/field_codec.h"
#include "platform/ui/button.h"
#include "trip/penumpang_manager.h"
#include "world/waypoint_mover.h"

namespace lintas {

namespace {

constexpr const char* kBoardButton = "Play/Canvas/PanelHalte/ButtonBukaPintu";
constexpr float kLookAhead = 140.f;   // m along the line
constexpr float kBesideLine = 14.f;   // a stop further off the line is another road's
constexpr float kPullInFrom = 45.f;   // m before the stop it starts turning towards it
constexpr float kApproachSpeed = 4.f; // m/s over the last stretch
constexpr float kBraking = 1.5f;      // m/s² it plans to slow down with
constexpr float kBoardingLimit = 60.f;  // s; a group that has not sat down by then is left
constexpr int kLookEveryFrames = 15;
// Pulling away from the start it drives on: the first stop it serves lies further along.
constexpr float kFirstStopFrom = 250.f;
// The driving line keeps half a lane left of the road's centre; the shoulder's outer edge
// lies this far left of it. Past that edge an embankment or a bridge may fall away.
constexpr float kKerbFromLine = 3.25f;
constexpr float kKerbMargin = 0.4f;  // kept between the vehicle's side and that edge
constexpr float kAimPast = 4.f;      // m past the stop along the road
// A stop it cannot slow down for by the time it pulls in braking at most this hard, m/s²,
// is passed: a careful driver does not swerve into a stop at speed (a streaming step may set
// the vehicle down just short of one).
constexpr float kFirmestBraking = 3.f;

// The speed it holds on the way to a stop `toGo` metres ahead.
float ApproachAllowed(float toGo) {
    return std::max(kApproachSpeed, std::sqrt(std::max(0.f, 2.f * kBraking * (toGo - 10.f))));
}



std::string GroupName(const GameObject& marker) {
    const Transform* group = marker.transform().parent();
    return group ? group->gameObject().name() : marker.name();
}

}  // namespace

void StopService::Reset() {
    phase_ = Phase::Driving;
    marker_ = nullptr;
    boarding_.clear();
}

nlohmann::json StopService::Status() const {
    static const char* kPhases[] = {"driving", "approaching", "stopping", "boarding"};
    return {{"stopsServed", stopsServed_},
            {"passengersBoarded", passengersBoarded_},
            {"phase", kPhases[static_cast<int>(phase_)]}};
}

bool CanSlowForStop(float toGo, float speed) {
    const float pullIn = ApproachAllowed(kPullInFrom);
    return speed * speed <= pullIn * pullIn + 2.f * kFirmestBraking * std::max(0.f, toGo - kPullInFrom);
}

Vector3 PullOverPoint(const RoadPath& path, float stopAt, Vector3 stop, float halfWidth) {
    const Vector3 along = path.DirectionAt(stopAt);
    const Vector3 left(-along.z, 0.f, along.x);
    const Vector3 onLine = path.PointAt(stopAt);
    const float stopSide = Vector3::Dot(Flat(stop - onLine), left);
    const float side = std::clamp(kKerbFromLine - kKerbMargin - halfWidth, 0.f, std::max(0.f, stopSide));
    return path.PointAt(stopAt + kAimPast) + left * side;
}

bool StopService::Adjust(GameObject& player, const RoadPath& path, float progress, float speed,
                         float halfWidth, DriveCommand& command) {
    if (!player.GetComponent<PenumpangManager>() || path.empty()) return false;
    if (phase_ == Phase::Driving) {
        if (--lookCountdown_ > 0) return false;
        lookCountdown_ = kLookEveryFrames;
        LookAhead(path, progress, speed);
        if (phase_ == Phase::Driving) return false;
    }
    if (!marker_) {
        Reset();
        return false;
    }
    if (phase_ == Phase::Approaching) Approach(player, path, progress, speed, halfWidth, command);
    if (phase_ == Phase::Stopping || phase_ == Phase::Boarding) return Board(player, speed, command);
    return false;
}

// The nearest unserved stop ahead within reach, beside the line on the vehicle's left (the
// side its left door opens to, traffic keeping left).
void StopService::LookAhead(const RoadPath& path, float progress, float speed) {
    if (!ResolveObjectPath(kBoardButton)) return;  // no trip's HUD: nobody to board
    float best = kLookAhead;
    for (GameObject* marker : GameObject::FindGameObjectsWithTag("Penumpang")) {
        if (served_.contains(marker->instanceId())) continue;
        const Vector3 at = marker->transform().position();
        float offset = 0.f;
        const float s = path.Project(at, &offset);
        const float ahead = s - progress;
        if (offset > kBesideLine || ahead < 10.f || ahead > best || s < kFirstStopFrom || s > path.length() - 60.f)
            continue;
        const Vector3 along = path.DirectionAt(s);
        const Vector3 right(along.z, 0.f, -along.x);
        if (Vector3::Dot(Flat(at - path.PointAt(s)), right) > 0.f) continue;
        best = ahead;
        marker_ = marker;
        markerAt_ = s;
    }
    if (!marker_) return;
    if (!CanSlowForStop(best, speed)) {
        Log::Info("Autopilot passed the stop " + GroupName(*marker_) + ": too close to slow down for");
        served_.insert(marker_->instanceId());
        marker_ = nullptr;
        return;
    }
    phase_ = Phase::Approaching;
}

// Slows down on the line, then steers onto the shoulder beside the stop until the vehicle
// senses the stop.
void StopService::Approach(GameObject& player, const RoadPath& path, float progress, float speed,
                           float halfWidth, DriveCommand& command) {
    const float toGo = markerAt_ - progress;
    if (toGo < -15.f) {  // drove past it: leave it
        Log::Info("Autopilot passed the stop " + GroupName(*marker_));
        served_.insert(marker_->instanceId());
        Reset();
        return;
    }
    const float allowed = ApproachAllowed(toGo);
    if (speed > allowed) {
        command.pedal = std::max(-1.f, -0.25f * (speed - allowed));
    } else {
        command.pedal = std::min(command.pedal, 0.35f);
    }
    if (toGo < kPullInFrom) {
        const Vector3 aim = PullOverPoint(path, markerAt_, marker_->transform().position(), halfWidth);
        const Vector3 to = Flat(aim - player.transform().position());
        const float angle = Vector3::SignedAngle(Flat(player.transform().forward()), to, Vector3::up());
        command.steer = std::clamp(angle / 25.f, -1.f, 1.f);
    }
    if (player.GetComponent<PenumpangManager>()->Penumpang) phase_ = Phase::Stopping;
}

bool StopService::Board(GameObject& player, float speed, DriveCommand& command) {
    command.steer = 0.f;
    command.pedal = speed > 0.3f ? -1.f : 0.f;
    command.handBrake = speed < 1.f ? 1.f : 0.f;
    auto* sensor = player.GetComponent<PenumpangManager>();
    if (phase_ == Phase::Stopping) {
        if (speed > 0.3f) return true;
        GameObject* buttonObject = ResolveObjectPath(kBoardButton);
        auto* button = buttonObject ? buttonObject->GetComponent<Button>() : nullptr;
        if (!sensor->Penumpang || !button || !buttonObject->activeInHierarchy()) {
            // Rolled out of the stop before the button came: try again from the line.
            served_.insert(marker_->instanceId());
            Reset();
            return false;
        }
        boarding_ = sensor->daftarPenumpang;
        button->onClick.Invoke();
        phase_ = Phase::Boarding;
        waited_ = 0.f;
        return true;
    }
    waited_ += Time::deltaTime();
    if (EveryoneSeated() || waited_ > kBoardingLimit) Done();
    return true;
}

bool StopService::EveryoneSeated() const {
    for (const Ref<GameObject>& passenger : boarding_) {
        if (!passenger || !passenger->activeInHierarchy()) continue;
        const auto* mover = passenger->GetComponent<WaypointMover>();
        if (mover && mover->currentWaypoint != -1) return false;
    }
    return true;
}

void StopService::Done() {
    int seated = 0;
    for (const Ref<GameObject>& passenger : boarding_) {
        const auto* mover = passenger ? passenger->GetComponent<WaypointMover>() : nullptr;
        seated += mover && mover->currentWaypoint == -1;
    }
    ++stopsServed_;
    passengersBoarded_ += seated;
    Log::Info("Autopilot served the stop " + GroupName(*marker_) + ": " + std::to_string(seated) +
              " passengers boarded");
    served_.insert(marker_->instanceId());
    Reset();
}

}  // namespace lintas
