// Helpers the content generator tests share: the garage's vehicle catalog from the source
// tree and the object references inside a scene-form record.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/vehicle_catalog.h"
#include "map_fixture.h"

namespace lintas::content::fixture {

inline const std::vector<VehicleSpec>& Catalog() {
    static const CatalogLoadResult loaded =
        LoadVehicleCatalog(worldmap::testing::SourceDir() / "assets" / "vehicles.json");
    EXPECT_EQ(loaded.error, "");
    return loaded.vehicles;
}

// Every {"ref": path} inside `j`, depth first.
inline void CollectRefs(const nlohmann::json& j, std::vector<std::string>& refs) {
    if (j.is_object() && j.contains("ref")) refs.push_back(j["ref"]);
    if (j.is_structured()) {
        for (const auto& item : j) CollectRefs(item, refs);
    }
}

}  // namespace lintas::content::fixture
