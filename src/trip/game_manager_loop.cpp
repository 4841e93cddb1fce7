// GameManager: the settings applied at creation, the per-frame trip loop and the HUD
// buttons of parking, hiding the controls, the map, the menu and the one-shot sound.
#include "platform/prefs/player_prefs.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "profile/keuangan.h"
#include "profile/number_format.h"
#include "trip/game_manager.h"
#include "trip/graphics_quality.h"
#include "trip/show_object.h"

namespace lintas {

// Applies the saved steering, graphics and traffic choices, which Awake asks for before it places
// the vehicle, then runs the trip frame by frame. Update copies the sensors' state from the
// vehicle's components and turns it into panels, stops, streaming and the trip's end. The HUD
// handlers flip flags and panels; the parking flag reaches the vehicle in the next Update.
void GameManager::PilihKemudi() {
    std::string mode = PlayerPrefs::GetString("Setir");
    if (mode.empty() || mode == "Kiri" || mode == "Kanan") {
        Show(KontrolSetirKiri, true);
        Show(KontrolTombol, false);
    } else if (mode == "Tombol") {
        Show(KontrolSetirKiri, false);
        Show(KontrolTombol, true);
    } else if (mode == "Tilt") {
        Show(KontrolSetirKiri, false);
        Show(KontrolTombol, false);
    }
}

// An unset choice counts as Medium, level 2; a text that matches none leaves the level alone.
void GameManager::PilihGraphic() {
    std::string quality = PlayerPrefs::GetString("Graphic");
    if (quality == "Low")
        ApplyQualityLevel(0);
    else if (quality.empty() || quality == "Medium")
        ApplyQualityLevel(2);
    else if (quality == "High")
        ApplyQualityLevel(3);
}

void GameManager::PilihTraffic() {
    std::string density = PlayerPrefs::GetString("Traffic");
    if (density == "Low")
        Show(TrafficLow, true);
    else if (density.empty() || density == "Medium")
        Show(TrafficMedium, true);
    else if (density == "High")
        Show(TrafficHight, true);
}

void GameManager::Update() {
    Keuangan::LoadCurrency();
    if (Uang) Uang->SetText(FormatN0(Keuangan::currency));
    if (RemStatus && m_vehicle) m_vehicle->handbrakeInput = 1.f;
    StreamingHook();
    // Cargo and passengers both write Tanda and Barang, and the ferry may too, so the last writer
    // in this order decides what the stop buttons act on.
    SenseCargo();
    SensePassengers();
    SenseFerry();
    CheckFinish();
    CheckSea();
    RewardedTeleport();
}

// While the flag stays set the panels are forced again each frame, so closing the map cannot bring
// the controls back for good.
void GameManager::CheckFinish() {
    if (!vehicleManager) return;
    Finish = vehicleManager->Finish;
    if (!Finish) return;
    Show(PanelKontrol, false);
    Show(PanelFinish, true);
    Show(PanelTopMenu, false);
}

void GameManager::CheckSea() {
    if (!vehicleManager) return;
    // Laut still holds the last frame's value here. The return to the menu starts on the change
    // from false to true, so 100 frames in the sea start it once.
    bool seenBefore = Laut;
    Laut = vehicleManager->Laut;
    if (!Laut) return;
    Show(PanelKontrol, false);
    Show(PanelFailed, true);
    if (!seenBefore) StartCoroutine("KeSceneAwal", KeSceneAwal());
}

void GameManager::ToggleParking() {
    ReverseGear = !ReverseGear;
    RemStatus = ReverseGear;
    if (ParkingTarget) ParkingTarget->SetSprite(ReverseGear ? Parking_On : Parking_Off);
    if (IndParkir) IndParkir->SetColor(ReverseGear ? redColor : originalColor);
}

void GameManager::SembunyiKontrol() {
    isKontrol = !isKontrol;
    // Alpha moves by 1 from its current value, so two presses cancel out: 1 to 0, then back to 1.
    if (PanelSembunyi) PanelSembunyi->SetAlpha(PanelSembunyi->alpha() + (isKontrol ? -1.f : 1.f));
    Show(Minimap, !isKontrol);
}

void GameManager::TampilMap() {
    Show(PanelKontrol, false);
    Show(PanelTopMenu, false);
    Show(PanelMap, true);
}

void GameManager::TutupMap() {
    Show(PanelTopMenu, true);
    Show(PanelKontrol, true);
    Show(PanelMap, false);
}

void GameManager::PlaySound() {
    if (source && sound) source->PlayOneShot(sound);
}

}  // namespace lintas
