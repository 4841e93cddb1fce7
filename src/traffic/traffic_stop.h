// TrafficStop: a stop line. While its object is active (a junction approach's red lamp, a
// level crossing's sensor while the barriers are down) vehicles driving along its forward
// axis (and, with bothWays, against it) halt before it. It covers the band of road from
// laneOffset - halfWidth to laneOffset + halfWidth along its right axis.
// Depends on core.
#pragma once

#include <vector>

#include "platform/core/object.h"

namespace lintas {

class TrafficStop final : public Component {
public:
    float laneOffset = 0.f;
    float halfWidth = 2.f;
    bool bothWays = false;
    // Stands this far before the object (a crossing's barriers are ahead of its centre).
    float setBack = 0.f;

    // Active stop lines of the loaded scenes.
    static const std::vector<TrafficStop*>& Active();
    // Metres from `point` driving along `heading` to the nearest active stop line ahead
    // within `range`, or a negative value when none.
    [[nodiscard]] static float DistanceAhead(Vector3 point, Vector3 heading, float range);

    ~TrafficStop() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // For this line alone; negative when it does not stop a vehicle there.
    [[nodiscard]] float DistanceFrom(Vector3 point, Vector3 heading, float range) const;
};

}  // namespace lintas
