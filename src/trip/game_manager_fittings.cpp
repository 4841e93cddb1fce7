// GameManager: the vehicle's lamp, door and wiper parts, copied once before the first frame
// so the cab controls can work them, and the doors' closed rotations.
#include "trip/game_manager.h"

namespace lintas {

namespace {
Quaternion LocalRotationOf(const Ref<Transform>& door) {
    return door ? door->localRotation() : Quaternion::identity();
}
}  // namespace

void GameManager::CopyFittings(const VehicleManager& f) {
    LampuJauh = f.LampuJauh;
    LampuNyalaDepan = f.LampuNyalaDepan;
    LampuNyalaBelakang = f.LampuNyalaBelakang;
    LampuDepan = f.LampuDepan;
    LampuBelakang = f.LampuBelakang;
    LampuRetingKiri = f.LampuRetingKiri;
    LampuRetingKanan = f.LampuRetingKanan;
    LampuBelakangG = f.LampuBelakangG;
    LampuRetingKiriG = f.LampuRetingKiriG;
    LampuRetingKananG = f.LampuRetingKananG;
    StroboLamp = f.StroboLamp;
    StroboList = f.StroboList;
    PintuKiri = f.PintuKiri;
    PintuKanan = f.PintuKanan;
    PintuAtas = f.PintuAtas;
    PintuBawah = f.PintuBawah;
    LampuMati = f.LampuMati;
    LampuKuning = f.LampuKuning;
    LampuPutih = f.LampuPutih;
    LampuMerah = f.LampuMerah;
    LampuStroboOff = f.LampuStroboOff;
    LampuStroboOn = f.LampuStroboOn;
    Reting = f.Reting;
    WiperKiri = f.WiperKiri;
    WiperKanan = f.WiperKanan;
    SuaraWiper = f.SuaraWiper;
    Rotasi_Pintu_Kiri = LocalRotationOf(PintuKiri);
    Rotasi_Pintu_Kanan = LocalRotationOf(PintuKanan);
    Rotasi_Pintu_Atas = LocalRotationOf(PintuAtas);
    Rotasi_Pintu_Bawah = LocalRotationOf(PintuBawah);
}

}  // namespace lintas
