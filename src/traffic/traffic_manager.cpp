// TrafficManager: the initial fill, the refill passes and placing one vehicle.
#include "traffic/traffic_manager.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "traffic/car_ai_controller.h"
#include "traffic/move_path.h"
#include "traffic/recycler_manager.h"
#include "traffic/traffic_sense.h"
#include "traffic/traffic_sight.h"

namespace lintas {


TrafficManager::TrafficManager() {
    for (int i = 1; i <= 20; ++i) PoolLabels.push_back(fmt::format("Car{}", i));
}

void TrafficManager::Start() { StartCoroutine("Start", Run()); }

Routine TrafficManager::Run() {
    player = GameObject::FindWithTag("Player");
    if (!player) {
        Log::Warning(fmt::format("TrafficManager '{}': no \"Player\" in the scene, no traffic", name()));
        co_return;
    }
    SpawnAwal();
    for (;;) {
        SpawnTraffic();
        co_await WaitForSeconds(Time::deltaTime() + spawnPeriod);
    }
}

template <class Take>
void TrafficManager::Pass(int last, bool refill, Take take) {
    if (!player) return;
    const Vector3 at = player->transform().position();
    for (int w = 0; w < numberOfWays; ++w) {
        const bool forward = LaneRunsForward(direction, w);
        const std::vector<Vector3>& lane = points[static_cast<size_t>(w)];
        for (int j = 1; j < last; ++j) {
            const Vector3 entry = lane[static_cast<size_t>(j)];
            const float d = Vector3::Distance(at, entry);
            if (!take(d) || d < kPlayerClearance) continue;
            if (TrafficSense::Occupied(entry, lane[static_cast<size_t>(j + 1)] - lane[static_cast<size_t>(j - 1)], kClearRadius))
                continue;
            if (refill && InPlayersSight(entry)) continue;
            SpawnAt(w, j, forward);
        }
    }
}

void TrafficManager::SpawnAwal() {
    if (!built()) DrawCurved(true);
    if (!built()) return;
    const int last = pointLength[0] - 2;
    if (last < 2) return;
    Pass(last, false, [](float d) { return d < kNear; });
}

void TrafficManager::SpawnTraffic() {
    if (!built()) return;
    const int last = pointLength[0] - 2 + (loopPath ? 1 : 0);
    if (pointLength[0] - 2 < 2) return;
    Pass(last, true, [](float d) { return d > kNear && d < kFar; });
}

bool TrafficManager::SpawnAt(int w, int j, bool forward) {
    if (PoolLabels.empty()) return false;
    const std::string& label = PoolLabels[static_cast<size_t>(Random::Range(0, static_cast<int>(PoolLabels.size())))];
    const Vector3 entry = points[static_cast<size_t>(w)][static_cast<size_t>(j)];
    GameObject* vehicle = RecyclerManager::Spawn(label, entry, Quaternion::identity());
    if (!vehicle) return false;
    auto* cursor = vehicle->AddComponent<MovePath>();
    auto* driver = vehicle->AddComponent<CarAIController>();
    CarInitialize(*driver);
    cursor->walkPath = this;
    cursor->InitStartPosition(w, j, loopPath, forward);
    const Vector3 look = points[static_cast<size_t>(w)][static_cast<size_t>(forward ? j + 1 : j - 1)];
    if (const Vector3 dir = look - entry; dir.magnitude() > 0.01f)
        vehicle->transform().SetRotation(Quaternion::LookRotation(dir));
    driver->NoteSelf();
    ++spawned_;
    return true;
}

void TrafficManager::CarInitialize(CarAIController& carAIController) const {
    carAIController.moveSpeed =
        Mathf::Clamp(moveSpeed + Random::Range(-kSpeedOffset, kSpeedOffset), 0.f, kMaxSpeed);
}

}  // namespace lintas
