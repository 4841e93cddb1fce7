// The rev counter on a cab's dashboard: the dial picture the HUD's gauge uses, its needle and
// the gear and speed readouts as text meshes, worked by a ComboGauge like the HUD's, on an
// instrument pod that stands on the dashboard in the driver's line of sight. Depends on
// vehicle_model.h and gauge_synth.h.
#pragma once

#include <array>

#include "content/vehicle_model.h"

namespace lintas::content {

// Where the dial sits in the vehicle's frame, facing the driver (towards -z).
struct CabGaugePlace {
    std::array<float, 3> centre{};
    float radius = 0.f;
};

// Adds "Dasbor" under `cab` (a child of the vehicle's root named "Kabin"), its meshes to
// `meshes` in the vehicle's folder.
void AddCabGauge(SceneNode& cab, const CabGaugePlace& place, int index, std::vector<NamedMesh>& meshes);

// The materials the gauge names.
nlohmann::json CabGaugeMaterials();

}  // namespace lintas::content
