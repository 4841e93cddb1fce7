// RoutePlan: one city pair's road route as the map generator laid it out: the driving line on
// the map (world x and z at the map's height), and the junctions on the way with the turn
// taken at each (degrees, positive to the right) and the place's name. Plain data.
// Depends on core.
#pragma once

#include <string>
#include <vector>

#include "platform/core/object.h"

namespace lintas {

class RoutePlan final : public Component {
public:
    std::string asal;
    std::string tujuan;
    std::vector<Vector3> points;
    std::vector<float> junctionAt;  // arc length along `points`, metres
    std::vector<float> junctionTurn;
    std::vector<std::string> junctionName;
};

}  // namespace lintas
