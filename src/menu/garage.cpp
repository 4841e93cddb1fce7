// MenuManager's garage: the first-run grant, the display model on the turntable, browsing the
// catalog, buying with the wallet, choosing the trip's vehicle and the reward hook.
#include <fmt/format.h>

#include "menu/menu_manager.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"
#include "profile/keuangan.h"
#include "profile/number_format.h"
#include "profile/preference_keys.h"

namespace lintas {
namespace {

constexpr int kRewardMoney = 200;

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

bool Owned(int index) {
    return PlayerPrefs::GetInt(prefkeys::Car(index)) == prefkeys::kOwnedMarker;
}

// The menu's own "Player" model: a driving scene loaded in the menu's very first frame has
// its vehicle placed before the menu starts, and that one is not the garage's to remove.
GameObject* TaggedModelIn(const Scene* scene) {
    for (GameObject* tagged : GameObject::FindGameObjectsWithTag("Player"))
        if (tagged->scene() == scene) return tagged;
    return nullptr;
}

}  // namespace

bool MenuManager::CatalogHas(int index) const {
    return index >= 0 && index < vehicleCount() && index < static_cast<int>(Values.size());
}

// Vehicle 0 is free: every profile owns it from its first start on. A stored choice outside
// the catalog shows the first vehicle instead.
void MenuManager::StartGarage() {
    if (PlayerPrefs::GetInt(prefkeys::kFirstRun) != prefkeys::kOwnedMarker) {
        PlayerPrefs::SetInt(prefkeys::Car(0), prefkeys::kOwnedMarker);
        PlayerPrefs::SetInt(prefkeys::kFirstRun, prefkeys::kOwnedMarker);
    }
    ID = PlayerPrefs::GetInt(prefkeys::kCarID);
    if (vehicleCount() == 0) return;
    if (!CatalogHas(ID)) {
        Log::Warning(fmt::format("CarID {} is not in the garage; showing vehicle 0", ID));
        ID = 0;
    }
    PreloadStoredLiveries();
    ShowVehicle();
    ShowNameAndPrice();
    ShowOwnership();
    ApplyStoredLivery();
}

// The old model goes and a new one stands on the turntable, even when the index did not
// change, so the ends of the catalog behave like every other step.
void MenuManager::ShowVehicle() {
    if (GameObject* old = displayModel_.get()) {
        Object::Destroy(old);
    } else if (GameObject* tagged = TaggedModelIn(gameObject().scene())) {
        Object::Destroy(tagged);
    }
    displayModel_.Reset();
    if (ID >= static_cast<int>(vehicles.size())) return;
    const GameObject* model = vehicles[static_cast<std::size_t>(ID)].get();
    if (!model || !RespawnPoint) return;
    displayModel_ = Object::Instantiate(*model, RespawnPoint->position(), RespawnPoint->rotation(),
                                        RespawnPoint.get());
}

void MenuManager::ShowOwnership() {
    const bool owned = Owned(ID);
    SetShown(Play, owned);
    SetShown(Buy, !owned);
}

void MenuManager::ShowNameAndPrice() {
    if (!CatalogHas(ID)) return;
    if (vehicleNameText) vehicleNameText->SetText(vehicleNames[static_cast<std::size_t>(ID)]);
    if (vehiclePriceText)
        vehiclePriceText->SetText(FormatGroupedPrice(Values[static_cast<std::size_t>(ID)]));
}

void MenuManager::NextCar() {
    if (ID < vehicleCount() - 1) ++ID;
    ShowVehicle();
    ShowOwnership();
    ShowNameAndPrice();
    ApplyStoredLivery();
    PlayAudio();
}

void MenuManager::PrevCar() {
    if (ID > 0) --ID;
    ShowVehicle();
    ShowOwnership();
    ShowNameAndPrice();
    ApplyStoredLivery();
    PlayAudio();
}

void MenuManager::SelectCar() {
    PlayerPrefs::SetInt(prefkeys::kCarID, ID);
    Log::Info(fmt::format("CarID {}", ID));
    TombolMap();
    PlayAudio();
}

// The funds check reads the stored balance, as every payer does. A vehicle already owned is
// not sold again, so a second press (a double click) charges nothing.
void MenuManager::BuyCar() {
    if (!CatalogHas(ID)) return;
    if (Owned(ID)) {
        ShowOwnership();
        return;
    }
    Kucing = PlayerPrefs::GetInt(prefkeys::kCurrency);
    const int price = Values[static_cast<std::size_t>(ID)];
    if (price > Kucing) {
        SetShown(Shop, true);
        SetShown(CanvasGarage, false);
        return;
    }
    PlayerPrefs::SetInt(prefkeys::Car(ID), prefkeys::kOwnedMarker);
    TotalBayar(price);
    SetShown(Play, true);
    SetShown(Buy, false);
}

void MenuManager::TotalBayar(int amount) {
    Keuangan::DeductCurrency(amount);
}

// The rewarded video's own button shows it; this one stays for scenes that bind it.
void MenuManager::FreeMoney() {}

void MenuManager::onRewardedVideoEvent(std::string eventName, std::string msg) {
    Log::Info("handler onAdmobEvent---" + eventName + "   " + msg);
    rewarded = true;
    Keuangan::AddCurrency(kRewardMoney);
    reload = true;
}

}  // namespace lintas
