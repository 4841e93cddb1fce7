// TrafficManager: the initial fill, the refill passes and placing one vehicle.
#include "traffic/traffic_manager.h"

#include <fmt/format.h>

#include <limits>
#include <optional>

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

namespace {
// Fills a road's lane entries with pooled vehicles around the player. Run finds the player,
// spreads Fill over frames, then repeats SpawnTraffic for the farther ring; both go through Pass,
// which walks lane by lane, drops entries by distance, pool, occupancy and, in refills,
// visibility, and gives the rest to SpawnAt. The shared list holds the enabled spawners: OnEnable
// adds one, OnDisable and the destructor take it out.
std::vector<WalkPath*>& Spawners() {
    static std::vector<WalkPath*> spawners;
    return spawners;
}
}  // namespace

TrafficManager::TrafficManager() {
    for (int i = 1; i <= 20; ++i) PoolLabels.push_back(fmt::format("Car{}", i));
}

// A world torn down without disabling its objects leaves no stale lane behind.
TrafficManager::~TrafficManager() { std::erase(Spawners(), this); }

const std::vector<WalkPath*>& TrafficManager::Live() { return Spawners(); }

void TrafficManager::OnEnable() { Spawners().push_back(this); }

void TrafficManager::OnDisable() { std::erase(Spawners(), static_cast<WalkPath*>(this)); }

void TrafficManager::Start() { StartCoroutine("Start", Run()); }

Routine TrafficManager::Run() {
    player = GameObject::FindWithTag("Player");
    if (!player) {
        Log::Warning(fmt::format("TrafficManager '{}': no \"Player\" in the scene, no traffic", name()));
        co_return;
    }
    // Kept across frames, so each call resumes where the budget ran out: 60 spawns take frames of
    // 25, 25 and 10.
    Cursor at;
    while (!Fill(at, kFillPerFrame)) co_await NextFrame{};
    for (;;) {
        SpawnTraffic();
        co_await WaitForSeconds(Time::deltaTime() + spawnPeriod);
    }
}

// `last` is exclusive. Each tested entry needs a neighbour on both sides, hence entries start at 1
// and lane[last] must exist.
template <class Take>
bool TrafficManager::Pass(int last, bool refill, Take take, Cursor& at, int budget) {
    if (!player || PoolLabels.empty()) return true;
    const Vector3 from = player->transform().position();
    std::optional<HalfExtents> playerSize;  // looked up at the first spawn of the pass
    seenOnLane_.assign(static_cast<size_t>(last), -1);
    for (; at.lane < numberOfWays; ++at.lane, at.entry = 1) {
        const int w = at.lane;
        const bool forward = LaneRunsForward(direction, w);
        const std::vector<Vector3>& lane = points[static_cast<size_t>(w)];
        for (; at.entry < last; ++at.entry) {
            // Checked before the entry is looked at, so the cursor stays on an untried entry for
            // the next call.
            if (budget <= 0) return false;
            const int j = at.entry;
            const Vector3 entry = lane[static_cast<size_t>(j)];
            const float d = Vector3::Distance(from, entry);
            if (!take(d) || d < kPlayerClearance) continue;
            // One draw per entry: if the drawn label's pool is exhausted, the entry stays empty
            // for this pass.
            const std::string& label =
                PoolLabels[static_cast<size_t>(Random::Range(0, static_cast<int>(PoolLabels.size())))];
            // Nothing to hand out: spare the tests, the line of sight is a long ray.
            if (!RecyclerManager::CanHandOut(label)) continue;
            if (TrafficSense::Occupied(entry, lane[static_cast<size_t>(j + 1)] - lane[static_cast<size_t>(j - 1)], kClearRadius))
                continue;
            if (refill && InCameraView(entry) && SeenFrom(w, j)) continue;
            if (!playerSize) playerSize = TrafficSense::HalfExtentsOf(*player);
            if (SpawnAt(w, j, forward, label, *playerSize)) --budget;
        }
    }
    return true;
}

bool TrafficManager::SeenFrom(int w, int j) {
    const Vector3 entry = points[static_cast<size_t>(w)][static_cast<size_t>(j)];
    int& seen = seenOnLane_[static_cast<size_t>(j)];
    const bool besideSeen =
        seen >= 0 && Vector3::Distance(entry, points[static_cast<size_t>(seen)][static_cast<size_t>(j)]) < kSeenBeside;
    if (besideSeen || InLineOfSight(entry)) {
        // Passing the mark on lets it spread across the road: with lanes 4 m apart and lane 0 seen
        // by ray, lane 1 is 4 m from it, and lane 2 is then judged against lane 1, not against
        // lane 0 at 8 m.
        seen = w;
        return true;
    }
    return false;
}

bool TrafficManager::Fill(Cursor& at, int budget) {
    if (!built()) DrawCurved(true);
    // Still no points after drawing means nothing to fill; returning true ends the waiting loop in
    // Run.
    if (!built()) return true;
    const int last = pointLength[0] - 2;
    if (last < 2) return true;
    return Pass(last, false, [](float d) { return d < kNear; }, at, budget);
}

void TrafficManager::SpawnAwal() {
    Cursor at;
    Fill(at, std::numeric_limits<int>::max());
}

void TrafficManager::SpawnTraffic() {
    if (!built()) return;
    // A loop gains one entry at the end: with 12 points, entries 1 to 9 become 1 to 10, and j + 1
    // still stays within the lane.
    const int last = pointLength[0] - 2 + (loopPath ? 1 : 0);
    if (pointLength[0] - 2 < 2) return;
    Cursor at;
    Pass(last, true, [](float d) { return d > kNear && d < kFar; }, at, std::numeric_limits<int>::max());
}

bool TrafficManager::SpawnAt(int w, int j, bool forward, const std::string& label, HalfExtents playerSize) {
    const Vector3 entry = points[static_cast<size_t>(w)][static_cast<size_t>(j)];
    GameObject* vehicle = RecyclerManager::Spawn(label, entry, Quaternion::identity());
    if (!vehicle) return false;
    // The OnSpawn hook has already run inside Spawn, so it cannot see the two parts added here;
    // RecycleBin::Recycle queues them for destruction on return.
    auto* cursor = vehicle->AddComponent<MovePath>();
    auto* driver = vehicle->AddComponent<CarAIController>();
    driver->Meet(*player, playerSize);
    CarInitialize(*driver);
    cursor->walkPath = this;
    cursor->InitStartPosition(w, j, loopPath, forward);
    // Facing along the lane there. Entry 0 repeats entry 1, the last point of a backward lane:
    // a car placed there (to go on across the junction) faces along the lane's last stretch.
    const std::vector<Vector3>& lane = points[static_cast<size_t>(w)];
    // On a backward lane entry 5 faces entry 4, while entry 1 takes the heading from entry 2 to
    // itself.
    const Vector3 dir = forward ? lane[static_cast<size_t>(j + 1)] - entry
                        : j > 1  ? lane[static_cast<size_t>(j - 1)] - entry
                                 : entry - lane[static_cast<size_t>(j + 1)];
    // Nearly coinciding points give no usable direction; the vehicle then keeps its spawn
    // rotation.
    if (dir.magnitude() > 0.01f) vehicle->transform().SetRotation(Quaternion::LookRotation(dir));
    driver->NoteSelf();
    ++spawned_;
    return true;
}

void TrafficManager::CarInitialize(CarAIController& carAIController) const {
    // The default 17 gives 15 to 19; the clamp shows near the limits, where 29 gives 27 to 30.
    carAIController.moveSpeed =
        Mathf::Clamp(moveSpeed + Random::Range(-kSpeedOffset, kSpeedOffset), 0.f, kMaxSpeed);
}

}  // namespace lintas
