// TripProbe: reads how a trip stands through calls by name, so the benchmark and tests need
// no link to the game's classes: whether the player's vehicle reached the finish or the sea,
// and whether a streaming step is running. Depends on core (registry, world).
#pragma once

#include <string>

#include "platform/core/world.h"

namespace lintas {

class TripProbe {
public:
    explicit TripProbe(const World& world);

    // The player's vehicle has set its finish (or sea) flag.
    [[nodiscard]] bool finished() const { return VehicleFlag("Finish"); }
    [[nodiscard]] bool inSea() const { return VehicleFlag("Laut"); }
    // The trip controller is between entering a streaming trigger and the step's end.
    [[nodiscard]] bool streaming() const;
    // The player's vehicle exists.
    [[nodiscard]] bool driving() const;

private:
    [[nodiscard]] bool VehicleFlag(const char* field) const;

    const World& world_;
    const TypeInfo* gameManager_ = nullptr;  // null until the trip's classes exist
};

}  // namespace lintas
