// The vehicle module's classes, fields in declaration order: the fittings record here, the
// vehicle input in vehicle_hud_types.cpp (the render and UI headers cannot meet) and the wheel
// device in logitech_input_types.cpp (its input header and the physics' cannot either).
#include "vehicle/vehicle_types.h"

#include "vehicle/vehicle_hud_types.h"

#include "platform/core/registry.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/audio/audio_clip_codec.h"
#include "platform/scene/asset_field.h"
#include "vehicle/cab_part_types.h"
#include "vehicle/vehicle_audio_codecs.h"
#include "vehicle/door_part_types.h"
#include "vehicle/vehicle_manager.h"

namespace lintas {

namespace {

// Describes VehicleManager to the registry by pairing a name with a member pointer for its public
// fields and the two brake lamp operations. RegisterVehicleTypes is the one entry point: it
// declares this class, then passes the same registry to the functions that declare the module's
// other types. The engine, wheels and impacts structs are registered whole, so their members have
// no entries in this list.
void RegisterVehicleManager(TypeRegistry& r) {
    using V = VehicleManager;
    // The compiler checks the member pointers but not the strings, so renaming a member leaves its
    // registered name as it was, while changing a string changes the name that scene files and
    // calls by name must use. Settings and running state are listed together; of the state,
    // m_vehicle, m_wheelsRpm and m_engineRpmDamp are set again in OnEnable, so values loaded for
    // them do not last. A new field belongs at its place in the class's declaration order.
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
        .Field("tailLampGlass", &V::tailLampGlass)
        .Field("Finish", &V::Finish)
        .Field("Laut", &V::Laut)
        .Field("LampuOn", &V::LampuOn)
        .Field("steeringWheel", &V::steeringWheel)
        .Field("m_prevBrakes", &V::m_prevBrakes)
        .Field("degreesOfRotation", &V::degreesOfRotation)
        .Field("soundRem", &V::soundRem)
        .Field("audioClipTemplate", &V::audioClipTemplate)
        .Field("engine", &V::engine)
        .Field("wheels", &V::wheels)
        .Field("impacts", &V::impacts)
        .Field("skidRatioChangeRate", &V::skidRatioChangeRate)
        .Field("wheelsRpmChangeRateLimit", &V::wheelsRpmChangeRateLimit)
        .Field("m_vehicle", &V::m_vehicle)
        .Field("m_engineRpm", &V::m_engineRpm)
        .Field("m_engineThrottleRpm", &V::m_engineThrottleRpm)
        .Field("m_engineRpmDamp", &V::m_engineRpmDamp)
        .Field("m_wheelsRpm", &V::m_wheelsRpm)
        .Field("m_gear", &V::m_gear)
        .Field("m_lastGear", &V::m_lastGear)
        .Field("m_skidRatio", &V::m_skidRatio)
        .Operation("TombolLampuRem", &V::TombolLampuRem)
        .Operation("TombolLampuRemMati", &V::TombolLampuRemMati);
}

}  // namespace

void RegisterVehicleTypes(TypeRegistry& registry) {
    RegisterVehicleManager(registry);
    // Only the declaration of this function is needed here, which keeps the wheel's input header
    // away from the physics headers that vehicle_manager.h brings in.
    RegisterLogitechInputType(registry);
    RegisterVehicleHudTypes(registry);
    RegisterDoorPartTypes(registry);
    RegisterCabPartTypes(registry);
}

}  // namespace lintas
