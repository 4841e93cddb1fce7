// The engine's modules, then the game's subsystems in the order they build on each other.
#include "app/register_types.h"

#include "ads/ads_types.h"
#include "camera/camera_types.h"
#include "media/media_types.h"
#include "menu/menu_types.h"
#include "platform/anim/anim_types.h"
#include "platform/audio/audio_types.h"
#include "platform/core/registry.h"
#include "platform/media/playback_types.h"
#include "platform/physics/register_physics.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_types.h"
#include "profile/profile_types.h"
#include "traffic/traffic_types.h"
#include "trip/trip_types.h"
#include "vehicle/vehicle_types.h"
#include "world/world_types.h"

namespace lintas {

// Hands the one registry it is given to sixteen registration functions in turn, core first and ads
// last. Nothing is kept here: the registry stays the caller's, and each call works on that same
// object. A new module needs its header included above and its call placed after those of the
// modules it builds on.
void RegisterAllTypes(TypeRegistry& registry) {
    RegisterCoreTypes(registry);
    RegisterAnimTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterRenderTypes(registry);
    RegisterUiTypes(registry);
    RegisterAudioTypes(registry);
    RegisterPlaybackTypes(registry);
    RegisterProfileTypes(registry);
    RegisterVehicleTypes(registry);
    RegisterWorldTypes(registry);
    RegisterTrafficTypes(registry);
    RegisterTripTypes(registry);
    RegisterCameraTypes(registry);
    RegisterMenuTypes(registry);
    RegisterMediaTypes(registry);
    RegisterAdsTypes(registry);
}

}  // namespace lintas
