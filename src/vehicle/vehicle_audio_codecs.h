// How VehicleManager's engine, wheels and impacts records are written in scene files and on
// the console: an object of the record's fields by name, any of them left out keeping its
// value; the sources are object paths and are pointed into a clone with it.
// Depends on core/field_codec.h, audio's clip codec and vehicle_manager.h.
#pragma once

#include "platform/core/field_codec.h"
#include "vehicle/vehicle_manager.h"

namespace lintas {

template <>
struct FieldCodec<VehicleManager::Engine> {
    static nlohmann::json Encode(const VehicleManager::Engine& v);
    static std::string Decode(const nlohmann::json& j, VehicleManager::Engine& out);
    static void Remap(VehicleManager::Engine& v, const CloneMap& map);
};

template <>
struct FieldCodec<VehicleManager::Wheels> {
    static nlohmann::json Encode(const VehicleManager::Wheels& v);
    static std::string Decode(const nlohmann::json& j, VehicleManager::Wheels& out);
    static void Remap(VehicleManager::Wheels& v, const CloneMap& map);
};

template <>
struct FieldCodec<VehicleManager::Impacts> {
    static nlohmann::json Encode(const VehicleManager::Impacts& v);
    static std::string Decode(const nlohmann::json& j, VehicleManager::Impacts& out);
};

}  // namespace lintas
