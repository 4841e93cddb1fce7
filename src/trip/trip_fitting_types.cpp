// GameManager's fitting fields.
#include "trip/trip_fitting_types.h"

#include "vehicle/pintu.h"
#include "vehicle/wiper.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/asset_field.h"
#include "trip/game_manager.h"

namespace lintas {

// Kept apart from the other GameManager groups because the render headers it needs cannot be
// included beside the UI headers of trip_types.cpp. A field whose type comes from the render side
// belongs here.
void RegisterFittingFields(ClassBuilder<GameManager>& b) {
    using G = GameManager;
    // The names with a final G are members of their own beside those without it, so LampuBelakang
    // and LampuBelakangG must not be swapped. Case counts too: tailLampGlass, pintu and wipers
    // begin with a small letter, unlike the rest.
    b.Field("LampuJauh", &G::LampuJauh)
        .Field("LampuNyalaDepan", &G::LampuNyalaDepan)
        .Field("LampuNyalaBelakang", &G::LampuNyalaBelakang)
        .Field("LampuDepan", &G::LampuDepan)
        .Field("LampuBelakang", &G::LampuBelakang)
        .Field("LampuRetingKiri", &G::LampuRetingKiri)
        .Field("LampuRetingKanan", &G::LampuRetingKanan)
        .Field("LampuBelakangG", &G::LampuBelakangG)
        .Field("LampuRetingKiriG", &G::LampuRetingKiriG)
        .Field("LampuRetingKananG", &G::LampuRetingKananG)
        .Field("StroboLamp", &G::StroboLamp)
        .Field("StroboList", &G::StroboList)
        .Field("LampuMati", &G::LampuMati)
        .Field("LampuKuning", &G::LampuKuning)
        .Field("LampuPutih", &G::LampuPutih)
        .Field("LampuMerah", &G::LampuMerah)
        .Field("LampuStroboOff", &G::LampuStroboOff)
        .Field("LampuStroboOn", &G::LampuStroboOn)
        .Field("tailLampGlass", &G::tailLampGlass)
        .Field("Reting", &G::Reting)
        .Field("pintu", &G::pintu)
        .Field("wipers", &G::wipers);
}

}  // namespace lintas
