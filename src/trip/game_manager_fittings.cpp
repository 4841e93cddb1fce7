// GameManager: the vehicle's lamp, door and wiper parts, copied once before the first frame
// so the cab controls can work them, the wipers' animators and the doors' closed rotations;
// what a vehicle lacks is logged once.
#include "trip/game_manager.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/render/mesh_renderer.h"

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
    animWiperKiri = WiperKiri ? WiperKiri->GetComponent<Animator>() : nullptr;
    animWiperKanan = WiperKanan ? WiperKanan->GetComponent<Animator>() : nullptr;
    Rotasi_Pintu_Kiri = LocalRotationOf(PintuKiri);
    Rotasi_Pintu_Kanan = LocalRotationOf(PintuKanan);
    Rotasi_Pintu_Atas = LocalRotationOf(PintuAtas);
    Rotasi_Pintu_Bawah = LocalRotationOf(PintuBawah);
}

void GameManager::ReportMissingFittings() const {
    if (!player) return;
    if (!vehicleManager) {
        Log::Warning(fmt::format("'{}' has no VehicleManager: its lamps, wipers and doors do "
                                 "not answer the cab controls",
                                 player->name()));
        return;
    }
    std::vector<std::string> missing;
    auto need = [&](bool present, const char* field) {
        if (!present) missing.emplace_back(field);
    };
    need(bool(LampuJauh), "LampuJauh");
    need(bool(LampuNyalaDepan), "LampuNyalaDepan");
    need(bool(LampuNyalaBelakang), "LampuNyalaBelakang");
    need(bool(Reting), "Reting");
    need(bool(LampuDepan), "LampuDepan");
    need(bool(LampuBelakang), "LampuBelakang");
    need(bool(LampuRetingKiri), "LampuRetingKiri");
    need(bool(LampuRetingKanan), "LampuRetingKanan");
    need(bool(WiperKiri), "WiperKiri");
    need(bool(WiperKanan), "WiperKanan");
    need(bool(SuaraWiper), "SuaraWiper");
    need(bool(PintuKiri), "PintuKiri");
    need(bool(PintuKanan), "PintuKanan");
    need(bool(PintuAtas), "PintuAtas");
    need(bool(PintuBawah), "PintuBawah");
    need(LampuMati && LampuKuning && LampuPutih && LampuMerah, "lamp materials");
    if (missing.empty()) return;
    std::string list;
    for (const std::string& m : missing) list += (list.empty() ? "" : ", ") + m;
    Log::Warning(fmt::format("'{}' lacks {}: those cab controls do nothing", player->name(), list));
}

}  // namespace lintas
