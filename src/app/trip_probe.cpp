// Classes and fields are looked up by their registered names; a class that is not there
// reads as "not yet".
#include "app/trip_probe.h"

#include "platform/core/registry.h"

namespace lintas {

TripProbe::TripProbe(const World& world) : world_(world) {
    // Looked up quietly: Find would log every miss, and a bare engine run has no trip.
    for (const TypeInfo* type : TypeRegistry::Global().types())
        if (type->name == "GameManager") gameManager_ = type;
}

bool TripProbe::driving() const {
    return world_.FindWithTag("Player") != nullptr;
}

bool TripProbe::VehicleFlag(const char* field) const {
    const GameObject* player = world_.FindWithTag("Player");
    if (!player) return false;
    const Component* manager = player->GetComponentByTypeName("VehicleManager");
    if (!manager) return false;
    std::string error;
    nlohmann::json value = TypeRegistry::GetField(*manager, field, error);
    return error.empty() && value.is_boolean() && value.get<bool>();
}

bool TripProbe::streaming() const {
    if (!gameManager_) return false;
    // loadingSekali is true while a streaming step may start, false while one runs.
    for (const Component* c : world_.FindComponentsOfType(*gameManager_)) {
        std::string error;
        nlohmann::json value = TypeRegistry::GetField(*c, "loadingSekali", error);
        if (error.empty() && value.is_boolean()) return !value.get<bool>();
    }
    return false;
}

}  // namespace lintas
