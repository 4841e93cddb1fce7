// The vehicle module's classes, fields in declaration order: the fittings record and
// the wheel device here, the vehicle input in vehicle_hud_types.cpp (the render and UI headers
// cannot meet).
#include "vehicle/vehicle_types.h"

#include "vehicle/vehicle_hud_types.h"

#include "platform/core/registry.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/asset_field.h"
#include "vehicle/door_part_types.h"
#include "vehicle/logitech_input.h"
#include "vehicle/vehicle_manager.h"

namespace lintas {

namespace {

void RegisterVehicleManager(TypeRegistry& r) {
    using V = VehicleManager;
    r.Register<V>("VehicleManager")
        .Field("LampuBelakang", &V::LampuBelakang)
        .Field("LampuDepan", &V::LampuDepan)
        .Field("LampuRetingKanan", &V::LampuRetingKanan)
        .Field("LampuRetingKiri", &V::LampuRetingKiri)
        .Field("LampuBelakangG", &V::LampuBelakangG)
        .Field("LampuRetingKananG", &V::LampuRetingKananG)
        .Field("LampuRetingKiriG", &V::LampuRetingKiriG)
        .Field("PintuKiri", &V::PintuKiri)
        .Field("PintuKanan", &V::PintuKanan)
        .Field("PintuAtas", &V::PintuAtas)
        .Field("PintuBawah", &V::PintuBawah)
        .Field("StroboLamp", &V::StroboLamp)
        .Field("StroboList", &V::StroboList)
        .Field("LampuNyalaDepan", &V::LampuNyalaDepan)
        .Field("LampuNyalaBelakang", &V::LampuNyalaBelakang)
        .Field("LampuJauh", &V::LampuJauh)
        .Field("Reting", &V::Reting)
        .Field("WiperKiri", &V::WiperKiri)
        .Field("WiperKanan", &V::WiperKanan)
        .Field("SuaraWiper", &V::SuaraWiper)
        .Field("driverView", &V::driverView)
        .Field("viewDistance", &V::viewDistance)
        .Field("viewHeight", &V::viewHeight)
        .Field("LampuMati", &V::LampuMati)
        .Field("LampuKuning", &V::LampuKuning)
        .Field("LampuMerah", &V::LampuMerah)
        .Field("LampuPutih", &V::LampuPutih)
        .Field("LampuStroboOff", &V::LampuStroboOff)
        .Field("LampuStroboOn", &V::LampuStroboOn)
        .Field("Finish", &V::Finish)
        .Field("Laut", &V::Laut);
}

void RegisterLogitechInput(TypeRegistry& r) {
    r.Register<LogitechInput>("LogitechInput")
        .Field("xAxes", &LogitechInput::xAxes)
        .Field("GasInput", &LogitechInput::GasInput)
        .Field("BreakInput", &LogitechInput::BreakInput);
}

}  // namespace

void RegisterVehicleTypes(TypeRegistry& registry) {
    RegisterVehicleManager(registry);
    RegisterLogitechInput(registry);
    RegisterVehicleHudTypes(registry);
    RegisterDoorPartTypes(registry);
}

}  // namespace lintas
