// A menu controller wired to stand-in panels, texts and a loading bar in a fresh profile,
// with a sound output that records the click sounds.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "menu/menu_manager.h"
#include "menu/menu_types.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/prefs/player_prefs.h"
#include "profile/wallet_fixture.h"
#include "support/recording_audio.h"

namespace lintas::menutest {

// Builds a menu controller with all its links for the menu tests and gives them the means to press
// its buttons and see what it shows and plays. SetUp makes no menu: a test may first seed the
// profile, then calls MakeMenu, may unlink fields, and steps the world so that Start runs. Press
// goes through the type registry by method name, and ShownPanels and TakePlayed read back the
// outcome.
inline constexpr std::array<const char*, 8> kPanelNames = {
    "CanvasHome",  "CanvasSettings", "CanvasGarage", "CanvasMap",
    "CanvasAbout", "CanvasGallery",  "CanvasMP3",    "CanvasVideo"};

class MenuTest : public testing::FreshProfile {
protected:
    void SetUp() override {
        testing::FreshProfile::SetUp();
        RegisterMenuTypes(TypeRegistry::Global());
    }

    // Makes the controller (its creation step runs now); Start runs on the first Step.
    MenuManager& MakeMenu() {
        for (const char* name : kPanelNames) panels_.push_back(GameObject::Create(name));
        loading_ = GameObject::Create("CanvasLoading");
        // The overlay starts hidden, while the panels, the shop and the map camera stay active
        // until the controller changes them.
        loading_->SetActive(false);
        shop_ = GameObject::Create("Shop");
        mapCamera_ = GameObject::Create("MapCamera");
        GameObject* owner = GameObject::Create("Menu");
        owner->AddComponent<AudioSource>()->playOnAwake = false;
        // The creation step runs inside this call, before the links below are set; Start is the
        // first to see them.
        menu_ = owner->AddComponent<MenuManager>();
        // The indices follow kPanelNames, and tests use them too, such as panels_[2] for the
        // garage, so reordering the table means changing them everywhere.
        menu_->CanvasHome = panels_[0];
        menu_->CanvasSettings = panels_[1];
        menu_->CanvasGarage = panels_[2];
        menu_->CanvasMap = panels_[3];
        menu_->CanvasAbout = panels_[4];
        menu_->CanvasGallery = panels_[5];
        menu_->CanvasMP3 = panels_[6];
        menu_->CanvasVideo = panels_[7];
        menu_->CanvasLoading = loading_;
        menu_->Shop = shop_;
        menu_->MapCamera = mapCamera_;
        menu_->kliksound = testing::Tone("klik");
        menu_->Uang = GameObject::Create("Uang")->AddComponent<Text>();
        menu_->Judul = GameObject::Create("Judul")->AddComponent<Text>();
        menu_->DataJudul = GameObject::Create("DataJudul")->AddComponent<Text>();
        menu_->DataVersi = GameObject::Create("DataVersi")->AddComponent<Text>();
        menu_->Developer = GameObject::Create("Developer")->AddComponent<Text>();
        menu_->Publisher = GameObject::Create("Publisher")->AddComponent<Text>();
        menu_->loadingBar = GameObject::Create("Bar")->AddComponent<Image>();
        return *menu_;
    }

    // Calls an operation by name, as a button binding does.
    void Press(std::string_view operation, Arg arg = {}) {
        std::string error;
        TypeRegistry::Call(*menu_, operation, arg, error);
        // A fatal failure here leaves Press but not the calling test, which carries on with its
        // next line.
        ASSERT_EQ(error, "") << operation;
    }

    // Names of the panels shown, in the table's order.
    std::vector<std::string> ShownPanels() const {
        std::vector<std::string> shown;
        for (GameObject* panel : panels_)
            if (panel->activeSelf()) shown.push_back(panel->name());
        return shown;
    }

    // Empties the vector in place, because the recorder goes on writing to this same object.
    std::vector<std::string> TakePlayed() { return std::exchange(played_, {}); }

    // Must stay ahead of audio_, whose recorder is constructed with it and is destroyed first.
    std::vector<std::string> played_;
    AudioEngine audio_{std::make_unique<testing::RecordingAudio>(played_)};
    World world_;
    MenuManager* menu_ = nullptr;
    std::vector<GameObject*> panels_;
    GameObject* loading_ = nullptr;
    GameObject* shop_ = nullptr;
    GameObject* mapCamera_ = nullptr;
};

}  // namespace lintas::menutest
