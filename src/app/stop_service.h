// StopService: the autopilot's stop at the passenger stops along its line. It picks the next
// stop ahead on the vehicle's left that it has not served (passing one it is too fast to slow
// down for), slows for it and pulls onto the shoulder beside it (never past the road's edge)
// until the vehicle stands in the stop's volume, stops, presses the HUD's board button, waits
// until every passenger of the group has walked to a seat, and hands back to the route
// driving. Each stop is served once. Depends on core, the trip's passenger sensor, the UI
// button and road_path.h.
#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "app/road_path.h"
#include "platform/core/object.h"

namespace lintas {

struct DriveCommand;

// Whether a vehicle at `speed` m/s, a stop `toGo` metres ahead, can slow to the pace it
// pulls in at without braking harder than a careful driver would.
[[nodiscard]] bool CanSlowForStop(float toGo, float speed);

// Where a vehicle `halfWidth` wide aims to pull over for the stop at `stop` (arc length
// `stopAt` of `path`): a little past it, on the shoulder with its side inside the road's
// edge, and never further out than the stop itself.
[[nodiscard]] Vector3 PullOverPoint(const RoadPath& path, float stopAt, Vector3 stop, float halfWidth);

class StopService {
public:
    // Changes this frame's command while a stop is being served; true while it holds the
    // vehicle still (boarding), so no one takes the wait for being stuck.
    bool Adjust(GameObject& player, const RoadPath& path, float progress, float speed, float halfWidth,
                DriveCommand& command);
    void Reset();
    // "stopsServed", "passengersBoarded" and what it is doing now ("phase").
    [[nodiscard]] nlohmann::json Status() const;

private:
    enum class Phase { Driving, Approaching, Stopping, Boarding };

    void LookAhead(const RoadPath& path, float progress, float speed);
    void Approach(GameObject& player, const RoadPath& path, float progress, float speed, float halfWidth,
                  DriveCommand& command);
    bool Board(GameObject& player, float speed, DriveCommand& command);
    [[nodiscard]] bool EveryoneSeated() const;
    void Done();

    Phase phase_ = Phase::Driving;
    Ref<GameObject> marker_;
    float markerAt_ = 0.f;  // arc length of the stop on the line
    std::vector<Ref<GameObject>> boarding_;
    float waited_ = 0.f;
    int lookCountdown_ = 0;
    std::set<int> served_;  // markers' instance ids
    int stopsServed_ = 0;
    int passengersBoarded_ = 0;
};

}  // namespace lintas
