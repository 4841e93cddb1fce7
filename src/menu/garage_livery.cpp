// MenuManager's liveries and templates: a picture from the player's folders on the displayed
// vehicle's body and glass, the stored picture put back when a vehicle is shown, the factory
// livery back on request, and the body template choice, shown on the display model and worn
// on the road. The materials are the ones the vehicle wears on the road, so a livery set here
// drives with it.
#include <fmt/format.h>

#include "menu/livery_picture.h"
#include "menu/menu_manager.h"
#include "menu/picture_picker.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "profile/preference_keys.h"

namespace lintas {
namespace {

template <class T>
T* At(const std::vector<std::shared_ptr<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

}  // namespace

void MenuManager::SetBodyTexture(const std::shared_ptr<Texture>& texture) {
    if (Material* body = At(vehicleMaterial, ID)) body->SetMainTexture(texture);
    if (Material* glass = At(vehicleKaca, ID)) glass->SetMainTexture(texture);
}

// Every vehicle's stored picture, decoded on a worker while the garage is open.
void MenuManager::PreloadStoredLiveries() {
    std::vector<std::string> paths;
    for (int i = 0; i < vehicleCount(); ++i)
        if (PlayerPrefs::HasKey(prefkeys::Gambar(i))) paths.push_back(PlayerPrefs::GetString(prefkeys::Gambar(i)));
    storedLiveries_.Start(paths);
}

// A picture the worker still decodes: the factory livery until it comes, a few frames on.
// A stored picture that can no longer be read (moved, deleted, broken) leaves the factory
// livery on and the stored path as it is, in case the file comes back.
void MenuManager::ApplyStoredLivery() {
    awaitedLivery_ = -1;
    const std::string key = prefkeys::Gambar(ID);
    if (!PlayerPrefs::HasKey(key)) return;
    const std::string path = PlayerPrefs::GetString(key);
    std::shared_ptr<Texture2D> picture = storedLiveries_.Ready(path);
    if (!picture && storedLiveries_.Pending(path)) {
        if (At(vehicleLivery, ID)) SetBodyTexture(vehicleLivery[static_cast<std::size_t>(ID)]);
        awaitedLivery_ = ID;
        return;
    }
    if (!picture) picture = LoadLiveryTexture(path);
    if (picture) {
        SetBodyTexture(picture);
        return;
    }
    Log::Warning(fmt::format("Vehicle {} wears its factory livery: {} could not be read", ID,
                             path));
    if (At(vehicleLivery, ID))
        SetBodyTexture(vehicleLivery[static_cast<std::size_t>(ID)]);
}

void MenuManager::WearPreloadedLivery() {
    storedLiveries_.Collect();
    if (awaitedLivery_ < 0 || awaitedLivery_ != ID) return;
    const std::string path = PlayerPrefs::GetString(prefkeys::Gambar(ID));
    if (storedLiveries_.Pending(path)) return;
    ApplyStoredLivery();  // ready now, or refused: then read once more and warned about
}

bool MenuManager::ApplyLivery(std::shared_ptr<Texture2D> picture, const std::string& path) {
    if (!picture) {
        Log::Warning(fmt::format("No picture for the livery of vehicle {}: nothing changed", ID));
        return false;
    }
    SetBodyTexture(picture);
    awaitedLivery_ = -1;  // the new picture wins over a stored one still decoding
    sapi = path;
    PlayerPrefs::SetString(prefkeys::Gambar(ID), path);
    return true;
}

void MenuManager::CariGambarBody() {
    if (!picker) {
        Log::Warning("The garage has no picture picker");
        return;
    }
    picker->Open();
}

void MenuManager::ImageLoaded() {
    if (!picker || !picker->texture()) return;
    Log::Info("The image has succesfully loaded!");
    ApplyLivery(picker->texture(), picker->path());
}

void MenuManager::ResetLivery() {
    if (At(vehicleLivery, ID)) SetBodyTexture(vehicleLivery[static_cast<std::size_t>(ID)]);
    Log::Info(fmt::format("Livery of vehicle {} reset", ID));
    PlayerPrefs::DeleteKey(prefkeys::Gambar(ID));
}

// The display model's TemplateManager shows the choice as its model comes in, so a fresh
// model shows the new one at once (and the trip's vehicle wears it too).
void MenuManager::PilihTemplate(int value) {
    PlayerPrefs::SetInt(prefkeys::kTemplate, value);
    ShowVehicle();
    ApplyStoredLivery();
    PlayAudio();
}

}  // namespace lintas
