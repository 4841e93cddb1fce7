// GameManager: the vehicle's lamp parts, copied once before the first frame so the cab
// controls can work them, and the vehicle's own door and wiper controllers; what a vehicle
// lacks is logged once.
#include "trip/game_manager.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/mesh_renderer.h"
#include "vehicle/pintu.h"
#include "vehicle/wiper.h"

namespace lintas {

// Takes lamp parts, materials and controllers over from the player's vehicle, then names in one
// warning what is absent. Start runs the copy when the vehicle has a VehicleManager and the report
// after it; the report reads the copied fields, so the order matters. The copy is not repeated, so
// a field reassigned on the VehicleManager later does not reach these. Pintu and wiper are looked
// up as components beside the VehicleManager, not read from its fields.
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
    LampuMati = f.LampuMati;
    LampuKuning = f.LampuKuning;
    LampuPutih = f.LampuPutih;
    LampuMerah = f.LampuMerah;
    LampuStroboOff = f.LampuStroboOff;
    LampuStroboOn = f.LampuStroboOn;
    // A vehicle with no glass of its own falls back to LampuMerah, so this stays empty only if
    // both are.
    tailLampGlass = f.tailLampGlass ? f.tailLampGlass : f.LampuMerah;
    Reting = f.Reting;
    pintu = f.GetComponent<Pintu>();
    wipers = f.GetComponent<wiper>();
}

void GameManager::ReportMissingFittings() const {
    if (!player) return;
    // Start skips the copy in this case, so one message stands in for a list of fields.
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
    // An absent controller is listed as "Pintu" alone; its parts are looked at only when it
    // exists, so null is not dereferenced.
    const Pintu* doors = pintu.get();
    need(doors, "Pintu");
    if (doors) {
        need(bool(doors->PintuKiri), "Pintu.PintuKiri");
        need(bool(doors->PintuKanan), "Pintu.PintuKanan");
        need(bool(doors->PintuAtas), "Pintu.PintuAtas");
        need(bool(doors->PintuBawah), "Pintu.PintuBawah");
    }
    const wiper* w = wipers.get();
    need(w, "wiper");
    if (w) {
        need(bool(w->Wiper1), "wiper.Wiper1");
        need(bool(w->Wiper2), "wiper.Wiper2");
        need(bool(w->Suara), "wiper.Suara");
    }
    // Four materials share one entry: with just LampuKuning absent the log still says "lamp
    // materials".
    need(LampuMati && LampuKuning && LampuPutih && LampuMerah, "lamp materials");
    if (missing.empty()) return;
    std::string list;
    for (const std::string& m : missing) list += (list.empty() ? "" : ", ") + m;
    Log::Warning(fmt::format("'{}' lacks {}: those cab controls do nothing", player->name(), list));
}

}  // namespace lintas
