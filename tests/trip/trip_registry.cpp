// Registration and the render module's quality level for the trip tests, kept apart from
// files that include the UI headers.
#include "ads/ads_types.h"
#include "camera/camera_types.h"
#include "platform/anim/anim_types.h"
#include "platform/audio/audio_types.h"
#include "platform/core/registry.h"
#include "platform/physics/register_physics.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_types.h"
#include "profile/profile_types.h"
#include "trip/trip_types.h"
#include "trip_fixture.h"
#include "vehicle/vehicle_types.h"
#include "world/world_types.h"

namespace lintas::trip_test {

void RegisterAllTypes() {
    TypeRegistry& r = TypeRegistry::Global();
    RegisterCoreTypes(r);
    RegisterPhysicsTypes(r);
    RegisterRenderTypes(r);
    RegisterUiTypes(r);
    RegisterAudioTypes(r);
    RegisterAnimTypes(r);
    RegisterProfileTypes(r);
    RegisterVehicleTypes(r);
    RegisterTripTypes(r);
    RegisterWorldTypes(r);
    RegisterCameraTypes(r);
    RegisterAdsTypes(r);
}

int QualityLevel() {
    return QualitySettings::GetQualityLevel();
}
void SetQualityLevel(int level) {
    QualitySettings::SetQualityLevel(level);
}

}  // namespace lintas::trip_test
