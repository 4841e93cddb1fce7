// TrafficManager: a traffic spawner on one stretch of road; a lane grid that fills its lane
// entries near the player with vehicles from the pools. When it starts it fills every entry
// within 250 m of the player; then, every spawnPeriod seconds, entries in the ring from
// 250 to 350 m. An entry where a vehicle already stands is skipped, and so is, during the
// refills, one the player's camera could see. An entry right beside one the camera was just
// found to see is taken as seen too, which spares most of the long rays. Each vehicle gets a
// lane cursor and a driver.
// Started, it spreads its initial fill over a few frames (kFillPerFrame vehicles a frame),
// so that a road full of traffic never costs one long frame. Without a "Player" it spawns
// nothing. The enabled spawners are the lanes a car at a lane's end can go on to.
// Depends on the traffic parts.
#pragma once

#include <string>
#include <vector>

#include "traffic/traffic_sense.h"
#include "traffic/walk_path.h"

namespace lintas {

class CarAIController;

class TrafficManager final : public WalkPath {
public:
    float moveSpeed = 17.f;
    std::vector<std::string> PoolLabels;
    Ref<GameObject> player;
    float spawnPeriod = 2.f;

    static constexpr float kNear = 250.f;
    static constexpr float kFar = 350.f;
    static constexpr float kSpeedOffset = 2.f;
    static constexpr float kMaxSpeed = 30.f;
    // Nobody spawns closer than this, along the lane, to a vehicle already in it.
    static constexpr float kClearRadius = 9.f;
    // Nor closer than this to the player's vehicle (a bus is twelve metres long).
    static constexpr float kPlayerClearance = 16.f;
    // An entry this close beside one in plain sight counts as seen without a ray of its own.
    static constexpr float kSeenBeside = 6.f;
    // Vehicles the starting spawner hands out in one frame.
    static constexpr int kFillPerFrame = 25;

    TrafficManager();
    ~TrafficManager() override;

    // The enabled spawners of the loaded scenes.
    static const std::vector<WalkPath*>& Live();

    void SpawnAwal();
    void SpawnTraffic();
    void CarInitialize(CarAIController& carAIController) const;
    // Vehicles this spawner handed out so far, for the console and the tests.
    [[nodiscard]] int spawned() { return spawned_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Where a pass goes on from.
    struct Cursor {
        int lane = 0;
        int entry = 1;
    };

    Routine Run();
    // The initial fill from `at`, handing out at most `budget` vehicles; true once done.
    bool Fill(Cursor& at, int budget);
    // A pass from `at` over the entries below `last` whose distance d from the player passes
    // `take`, handing out at most `budget` vehicles; true once every entry is done.
    template <class Take>
    bool Pass(int last, bool refill, Take take, Cursor& at, int budget);
    // Whether the camera plainly sees lane w's entry j (in its view already).
    [[nodiscard]] bool SeenFrom(int w, int j);
    bool SpawnAt(int w, int j, bool forward, const std::string& label, HalfExtents playerSize);

    int spawned_ = 0;
    // Per entry of a refill pass, the last lane whose entry the camera plainly saw, or -1.
    std::vector<int> seenOnLane_;
};

}  // namespace lintas
