// How physics values are written in scene files and read by the console: materials, wheel
// and vehicle set-ups, collision meshes and height samples. Meshes and heights are written
// as a summary only ({"vertices": n, ...}); reading takes the full arrays.
// Depends on core/field_codec.h and the physics data types.
#pragma once

#include <memory>

#include "platform/core/field_codec.h"
#include "platform/physics/physic_material.h"
#include "platform/physics/shapes.h"
#include "platform/physics/vehicle_settings.h"
#include "platform/physics/wheel_solver.h"

namespace lintas {

// {"name", "dynamicFriction", "staticFriction", "bounciness", "grip", "surfaceType": "Hard"}
template <>
struct FieldCodec<std::shared_ptr<PhysicMaterial>> {
    static nlohmann::json Encode(const std::shared_ptr<PhysicMaterial>& m);
    static std::string Decode(const nlohmann::json& j, std::shared_ptr<PhysicMaterial>& out);
};

template <>
struct FieldCodec<WheelSettings> {
    static nlohmann::json Encode(const WheelSettings& w);
    static std::string Decode(const nlohmann::json& j, WheelSettings& out);
};

// A preset name ("coach", "truck", "minibus") or an object read over the current values.
template <>
struct FieldCodec<VehicleSettings> {
    static nlohmann::json Encode(const VehicleSettings& s);
    static std::string Decode(const nlohmann::json& j, VehicleSettings& out);
};

// {"vertices": [[x, y, z], ...], "triangles": [i, j, k, ...]}
template <>
struct FieldCodec<std::shared_ptr<const CollisionMesh>> {
    static nlohmann::json Encode(const std::shared_ptr<const CollisionMesh>& m);
    static std::string Decode(const nlohmann::json& j, std::shared_ptr<const CollisionMesh>& out);
};

// The name of a height grid asset (see height_grid.h), or inline:
// {"resolutionX", "resolutionZ", "size": [x, y, z], "heights": [...]}
template <>
struct FieldCodec<std::shared_ptr<const HeightfieldData>> {
    static nlohmann::json Encode(const std::shared_ptr<const HeightfieldData>& h);
    static std::string Decode(const nlohmann::json& j, std::shared_ptr<const HeightfieldData>& out);
};

}  // namespace lintas
