// GameManager: the cab controls. Lamps swap their glass materials and switch their light
// objects (the rear glasses glow dimmer as tail lights than as brake lamps), the indicators give their glasses a steady amber and switch the vehicle's blinker
// (which does the flashing) while the HUD icons blink from frame routines, the in-cab screen
// switches objects, and the door and wiper buttons work the vehicle's own controllers.
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "trip/cab_glass.h"
#include "trip/game_manager.h"
#include "trip/show_object.h"
#include "vehicle/pintu.h"
#include "vehicle/wiper.h"

namespace lintas {

namespace {
// Carries out the cab's buttons by flipping state flags and showing them on lamp glasses, light
// objects and HUD icons. LampuOn, set by the main light switch, is what the high beam, brake and
// reverse handlers read to restore a glass when they end. The left, right and hazard handlers
// share three flags; switching one on clears the other two, which ends their blink routines. Door
// and wiper buttons pass straight to the vehicle's controllers, and do nothing when it has none.
void Tint(const Ref<Image>& image, Color color) {
    if (image) image->SetColor(color);
}
}  // namespace

// ---- lights ----

void GameManager::TombolLampuUtama() {
    isShowing = !isShowing;
    Show(LampuNyalaDepan, isShowing);
    Show(LampuNyalaBelakang, isShowing);
    // The release handlers below read this flag, not isShowing, to decide what a glass returns to.
    LampuOn = isShowing;
    WearGlass(LampuDepan, isShowing ? LampuPutih : LampuMati);
    WearGlass(LampuBelakang, isShowing ? tailLampGlass : LampuMati);
    WearGlass(LampuBelakangG, isShowing ? tailLampGlass : LampuMati);
    Tint(IndLampu, isShowing ? activeColor : originalColor);
}

void GameManager::TombolLampuJauh() {
    WearGlass(LampuDepan, LampuPutih);
    Show(LampuJauh, true);
    Tint(IndLampuJauh, activeColor);
}

void GameManager::TombolLampuJauhMati() {
    Show(LampuJauh, false);
    Tint(IndLampuJauh, originalColor);
    // The front glass is shared with the main lights, so it stays white while they are on and goes
    // dark otherwise.
    WearGlass(LampuDepan, LampuOn ? LampuPutih : LampuMati);
}

// Lights the rear whether or not the main lights are on, replacing the tail glow on both rear
// glasses.
void GameManager::TombolLampuRem() {
    Show(LampuNyalaBelakang, true);
    WearGlass(LampuBelakang, LampuMerah);
    WearGlass(LampuBelakangG, LampuMerah);
}

void GameManager::TombolLampuRemMati() {
    // Falls back to the main light state: with LampuOn the light object stays and the glasses
    // return to the tail glow, without it all go dark.
    Show(LampuNyalaBelakang, LampuOn);
    WearGlass(LampuBelakang, LampuOn ? tailLampGlass : LampuMati);
    WearGlass(LampuBelakangG, LampuOn ? tailLampGlass : LampuMati);
}

void GameManager::TombolLampuMundur() { WearGlass(LampuBelakang, LampuPutih); }

void GameManager::TombolLampuMundurMati() {
    // Restores only LampuBelakang, the one glass that TombolLampuMundur changes.
    WearGlass(LampuBelakang, LampuOn ? tailLampGlass : LampuMati);
}

void GameManager::TombolLampuStrobo() {
    isStrobo = !isStrobo;
    WearGlass(StroboLamp, isStrobo ? LampuStroboOn : LampuStroboOff);
    WearGlass(StroboList, isStrobo ? LampuStroboOn : LampuStroboOff);
}

// ---- indicators ----

void GameManager::SetIndicatorGlasses(bool left, bool right) {
    // Sets both sides on every call, so a false argument darkens that side instead of leaving it
    // as it was.
    WearGlass(LampuRetingKiri, left ? LampuKuning : LampuMati);
    WearGlass(LampuRetingKiriG, left ? LampuKuning : LampuMati);
    WearGlass(LampuRetingKanan, right ? LampuKuning : LampuMati);
    WearGlass(LampuRetingKananG, right ? LampuKuning : LampuMati);
}

void GameManager::TombolLampuKiri() {
    // The opposite side goes dark first whichever way the toggle goes, which also clears a glass
    // left amber by the hazards or the other indicator.
    WearGlass(LampuRetingKanan, LampuMati);
    WearGlass(LampuRetingKananG, LampuMati);
    isKiri = !isKiri;
    if (!isKiri) {
        WearGlass(LampuRetingKiri, LampuMati);
        WearGlass(LampuRetingKiriG, LampuMati);
        // Reting serves both sides and the hazards, so it is hidden only here, where no new signal
        // takes over.
        Show(Reting, false);
        return;
    }
    WearGlass(LampuRetingKiri, LampuKuning);
    WearGlass(LampuRetingKiriG, LampuKuning);
    Show(Reting, true);
    // isKiri is already true at this point; the routine's loop would otherwise have nothing to run
    // for.
    StartCoroutine(BlinkKiri());
    // Running right or hazard routines are not stopped directly; they end when they next test
    // these flags.
    isKanan = false;
    isHazard = false;
}

void GameManager::TombolLampuKanan() {
    WearGlass(LampuRetingKiri, LampuMati);
    WearGlass(LampuRetingKiriG, LampuMati);
    isKanan = !isKanan;
    if (!isKanan) {
        WearGlass(LampuRetingKanan, LampuMati);
        WearGlass(LampuRetingKananG, LampuMati);
        Show(Reting, false);
        return;
    }
    WearGlass(LampuRetingKanan, LampuKuning);
    WearGlass(LampuRetingKananG, LampuKuning);
    Show(Reting, true);
    StartCoroutine(BlinkKanan());
    isHazard = false;
    isKiri = false;
}

void GameManager::TombolLampuHazard() {
    isHazard = !isHazard;
    Show(Reting, isHazard);
    // One call lights or darkens all four glasses, so switching the hazards off also clears both
    // sides.
    SetIndicatorGlasses(isHazard, isHazard);
    if (!isHazard) return;
    StartCoroutine(BlinkHazard());
    isKiri = false;
    isKanan = false;
}

// The flag is tested once per 0.4 s cycle, 0.2 s amber and 0.2 s original. Switching off mid-cycle
// therefore lets the cycle finish, and the icon ends in its original colour.
Routine GameManager::BlinkKiri() {
    while (isKiri) {
        Tint(IndRetingKiri, yellowColor);
        co_await WaitForSeconds(0.2f);
        Tint(IndRetingKiri, originalColor);
        co_await WaitForSeconds(0.2f);
    }
}

Routine GameManager::BlinkKanan() {
    while (isKanan) {
        Tint(IndRetingKanan, yellowColor);
        co_await WaitForSeconds(0.2f);
        Tint(IndRetingKanan, originalColor);
        co_await WaitForSeconds(0.2f);
    }
}

// Drives both icons from one routine, so they blink in step.
Routine GameManager::BlinkHazard() {
    while (isHazard) {
        Tint(IndRetingKiri, yellowColor);
        Tint(IndRetingKanan, yellowColor);
        co_await WaitForSeconds(0.2f);
        Tint(IndRetingKiri, originalColor);
        Tint(IndRetingKanan, originalColor);
        co_await WaitForSeconds(0.2f);
    }
}

// ---- wipers, in-cab screen, doors ----

void GameManager::TombolWiper() {
    if (wiper* w = wipers.get()) w->TombolWiper();
}

void GameManager::TombolGPS() {
    // The GPS and 360 views exclude each other. Each handler sets all four objects, so the result
    // does not depend on which view was showing.
    Show(LayarGPS, true);
    Show(CameraGPS, true);
    Show(Layar360, false);
    Show(Camera360, false);
}

void GameManager::Tombol360() {
    Show(Layar360, true);
    Show(Camera360, true);
    Show(LayarGPS, false);
    Show(CameraGPS, false);
}

void GameManager::BukaPintuKiri() {
    // The controller belongs to the vehicle and may be absent, hence the null test before each
    // door call.
    if (Pintu* doors = pintu.get()) doors->BukaPintuKiri();
}

void GameManager::BukaPintuKanan() {
    if (Pintu* doors = pintu.get()) doors->BukaPintuKanan();
}

void GameManager::BukaPintuAtas() {
    if (Pintu* doors = pintu.get()) doors->BukaPintuAtas();
}

void GameManager::BukaPintuBawah() {
    if (Pintu* doors = pintu.get()) doors->BukaPintuBawah();
}

}  // namespace lintas
