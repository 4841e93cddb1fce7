// The engine's modules, then the game's subsystems in the order they build on each other.
// The build defines LINTAS_HAS_<NAME> for each optional module and game folder that exists.
#include "app/register_types.h"

#if LINTAS_HAS_ANIM
#include "platform/anim/anim_types.h"
#endif
#include "platform/audio/audio_types.h"
#include "platform/core/registry.h"
#include "platform/physics/register_physics.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_types.h"
#if LINTAS_HAS_PROFILE
#include "profile/profile_types.h"
#endif
#if LINTAS_HAS_VEHICLE
#include "vehicle/vehicle_types.h"
#endif
#if LINTAS_HAS_WORLD && __has_include("world/world_types.h")
#include "world/world_types.h"
#define LINTAS_WORLD_TYPES 1
#endif
#if LINTAS_HAS_TRIP && __has_include("trip/trip_types.h")
#include "trip/trip_types.h"
#define LINTAS_TRIP_TYPES 1
#endif
#if LINTAS_HAS_MENU && __has_include("menu/menu_types.h")
#include "menu/menu_types.h"
#define LINTAS_MENU_TYPES 1
#endif

namespace lintas {

void RegisterAllTypes(TypeRegistry& registry) {
    RegisterCoreTypes(registry);
#if LINTAS_HAS_ANIM
    RegisterAnimTypes(registry);
#endif
    RegisterPhysicsTypes(registry);
    RegisterRenderTypes(registry);
    RegisterUiTypes(registry);
    RegisterAudioTypes(registry);
#if LINTAS_HAS_PROFILE
    RegisterProfileTypes(registry);
#endif
#if LINTAS_HAS_VEHICLE
    RegisterVehicleTypes(registry);
#endif
#if LINTAS_WORLD_TYPES
    RegisterWorldTypes(registry);
#endif
#if LINTAS_TRIP_TYPES
    RegisterTripTypes(registry);
#endif
#if LINTAS_MENU_TYPES
    RegisterMenuTypes(registry);
#endif
}

}  // namespace lintas
