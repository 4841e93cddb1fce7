// MenuManager's lifecycle, settings buttons, money display and reset.
#include "menu/menu_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "menu/menu_display.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/device/application.h"
#include "platform/prefs/player_prefs.h"
#include "profile/control_bindings.h"
#include "profile/keuangan.h"
#include "profile/number_format.h"
#include "profile/player_settings.h"
#include "profile/preference_keys.h"

namespace lintas {
namespace {

// Works byte by byte. The unsigned char parameter keeps bytes above 127 from reaching toupper as
// negative numbers, which would be undefined behaviour.
std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// A label the scene leaves unset is skipped, so each of these texts is optional.
void SetTextOf(const Ref<Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

}  // namespace

// The default route, so a player who never opens the map still has one.
void MenuManager::Awake() {
    // Each key is tested on its own: a stored value is kept even when the other one is missing and
    // gets its default.
    if (!PlayerPrefs::HasKey(prefkeys::kKotaAsal))
        PlayerPrefs::SetString(prefkeys::kKotaAsal, "Jakarta");
    if (!PlayerPrefs::HasKey(prefkeys::kKotaTujuan))
        PlayerPrefs::SetString(prefkeys::kKotaTujuan, "Bandung");
}

void MenuManager::Start() {
    ApplyMenuDisplaySettings();
    LoadValues();
    ShowApplicationInfo();
    // Replaces whatever the scene stored in this field with the source found on this object. If
    // there is none, PlayAudio stays silent.
    audioSource = GetComponent<AudioSource>();
    StartGarage();
}

void MenuManager::Update() {
    // Reads the wallet every frame, so a change made elsewhere reaches the money text without any
    // notice to the menu.
    LoadValues();
    WearPreloadedLivery();
    if (reload) reload = false;
    // Acted on once and then cleared. Left set, it would bring the garage panel back every frame,
    // even after the player had moved to another panel.
    if (rewarded) {
        if (Shop) Shop->SetActive(false);
        if (CanvasGarage) CanvasGarage->SetActive(true);
        rewarded = false;
    }
}

void MenuManager::ShowApplicationInfo() {
    const std::string product = Application::productName();
    SetTextOf(Judul, UpperCase(product));
    SetTextOf(DataJudul, product);
    SetTextOf(DataVersi, Application::version());
    SetTextOf(Developer, Application::companyName());
    SetTextOf(Publisher, Application::companyName());
}

// Stores the choice and clicks; nothing is applied to the running menu. The buttons of a group
// share one key, so the last press wins: SetirTilt after SetirTombol leaves "Tilt".
void MenuManager::WriteSetting(std::string_view key, std::string_view value) {
    PlayerPrefs::SetString(key, value);
    PlayAudio();
}

void MenuManager::SetirTombol() {
    WriteSetting(prefkeys::kSetir, "Tombol");
}
void MenuManager::SetirTilt() {
    WriteSetting(prefkeys::kSetir, "Tilt");
}
void MenuManager::SetirKiri() {
    WriteSetting(prefkeys::kSetir, "Kiri");
}
void MenuManager::GraphicLow() {
    WriteSetting(prefkeys::kGraphic, "Low");
}
void MenuManager::GraphicMedium() {
    WriteSetting(prefkeys::kGraphic, "Medium");
}
void MenuManager::GraphicHigh() {
    WriteSetting(prefkeys::kGraphic, "High");
}
void MenuManager::TrafficLow() {
    WriteSetting(prefkeys::kTraffic, "Low");
}
void MenuManager::TrafficMedium() {
    WriteSetting(prefkeys::kTraffic, "Medium");
}
void MenuManager::TrafficHigh() {
    WriteSetting(prefkeys::kTraffic, "High");
}

// Stored as an integer, so it cannot go through WriteSetting. The value is not range-checked here.
void MenuManager::daynight(int value) {
    PlayerPrefs::SetInt(prefkeys::kDayNight, value);
    PlayAudio();
}

void MenuManager::LoadValues() {
    Keuangan::LoadCurrency();
    UpdateUI();
}

void MenuManager::UpdateUI() {
    if (Uang) Uang->SetText(FormatN0(Keuangan::currency));
}

// No confirmation here: the menu scene asks first, on a panel of its own.
void MenuManager::Hapus() {
    // Erasing comes first: the bindings and settings read below must find the erased profile, or
    // the old choices would be applied again.
    Keuangan::ClearData();
    controls::Load();  // the erased profile's bindings are gone: the defaults drive again
    UpdateUI();
    // The sound and screen settings went with the profile: back to their defaults now.
    const PlayerSettings defaults = ReadPlayerSettings();
    ApplySoundSettings(defaults);
    ApplyScreenSettings(defaults);
}

void MenuManager::PlayAudio() {
    if (audioSource && kliksound) audioSource->PlayOneShot(kliksound);
}

}  // namespace lintas
