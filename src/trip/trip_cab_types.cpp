// GameManager's cab-control fields and operations.
#include "trip/trip_cab_types.h"

#include "platform/ui/image.h"
#include "trip/game_manager.h"

namespace lintas {

// Adds to the caller's builder by reference, so one class can be declared across several source
// files while being registered once. The builder must belong to the GameManager entry that
// RegisterTripTypes opened.
void RegisterCabControls(ClassBuilder<GameManager>& b) {
    using G = GameManager;
    // IndRetingKiri is missing from this group because RegisterSetupFields already declares it;
    // adding it here would declare the name twice. Data members go in as Field and handlers as
    // Operation, while the three Blink functions go in as Routine, like the fades and scene loads
    // in RegisterOperations. A new control usually needs both a field for its state and an
    // operation for its handler, each under the exact name that bindings use.
    b.Field("isShowing", &G::isShowing)
        .Field("isKiri", &G::isKiri)
        .Field("isKanan", &G::isKanan)
        .Field("isHazard", &G::isHazard)
        .Field("isStrobo", &G::isStrobo)
        .Field("IndLampu", &G::IndLampu)
        .Field("IndLampuJauh", &G::IndLampuJauh)
        .Field("IndRetingKanan", &G::IndRetingKanan)
        .Field("LayarGPS", &G::LayarGPS)
        .Field("CameraGPS", &G::CameraGPS)
        .Field("Layar360", &G::Layar360)
        .Field("Camera360", &G::Camera360)
        .Operation("TombolLampuUtama", &G::TombolLampuUtama)
        .Operation("TombolLampuJauh", &G::TombolLampuJauh)
        .Operation("TombolLampuJauhMati", &G::TombolLampuJauhMati)
        .Operation("TombolLampuRem", &G::TombolLampuRem)
        .Operation("TombolLampuRemMati", &G::TombolLampuRemMati)
        .Operation("TombolLampuMundur", &G::TombolLampuMundur)
        .Operation("TombolLampuMundurMati", &G::TombolLampuMundurMati)
        .Operation("TombolLampuStrobo", &G::TombolLampuStrobo)
        .Operation("TombolLampuKiri", &G::TombolLampuKiri)
        .Operation("TombolLampuKanan", &G::TombolLampuKanan)
        .Operation("TombolLampuHazard", &G::TombolLampuHazard)
        .Operation("TombolWiper", &G::TombolWiper)
        .Operation("TombolGPS", &G::TombolGPS)
        .Operation("Tombol360", &G::Tombol360)
        .Operation("BukaPintuKiri", &G::BukaPintuKiri)
        .Operation("BukaPintuKanan", &G::BukaPintuKanan)
        .Operation("BukaPintuAtas", &G::BukaPintuAtas)
        .Operation("BukaPintuBawah", &G::BukaPintuBawah)
        .Routine("BlinkKiri", &G::BlinkKiri)
        .Routine("BlinkKanan", &G::BlinkKanan)
        .Routine("BlinkHazard", &G::BlinkHazard);
}

}  // namespace lintas
