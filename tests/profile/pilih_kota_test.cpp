// The map page's route picker: alternating picks, refusals, markers, stored keys and sounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_engine.h"
#include "platform/core/world.h"
#include "profile/pilih_kota.h"
#include "support/recording_audio.h"
#include "wallet_fixture.h"

namespace lintas {
namespace {

// Builds the map page and taps cities on it to check what the route picker shows, stores and
// plays. A tap goes through SelectCity, which fills the origin and the destination in turn;
// clicIndikatorTujuandOnce is true while the destination is due. A pick writes the label and the
// profile key, swaps the two markers and plays "klik"; a refusal plays "false" and leaves the rest
// alone. Started clips are collected in played_, and TakePlayed empties it so that each check sees
// only new sounds.
class MapPage : public testing::FreshProfile {
protected:
    void SetUp() override {
        testing::FreshProfile::SetUp();
        page_ = GameObject::Create("Map");
        // Kept from playing on its own, so that the recorded clips come from taps alone.
        page_->AddComponent<AudioSource>()->playOnAwake = false;
        picker_ = page_->AddComponent<PilihKota>();
        picker_->IndikatorAsal = GameObject::Create("IndikatorAsal");
        picker_->IndikatorTujuan = GameObject::Create("IndikatorTujuan");
        picker_->IndikatorTujuan->SetActive(false);
        picker_->KotaAsal = GameObject::Create("LabelAsal")->AddComponent<Text>();
        picker_->KotaTujuan = GameObject::Create("LabelTujuan")->AddComponent<Text>();
        picker_->KotaAsal->SetText("Asal");
        picker_->KotaTujuan->SetText("Tujuan");
        picker_->klikSound = testing::Tone("klik");
        picker_->falseSound = testing::Tone("false");
        for (auto city : kCityNamesForMap) cities_.push_back(GameObject::Create(city));
        world_.Step();  // Start takes the page's audio source
    }

    // Does nothing for a name outside the three cities created in SetUp.
    void Tap(std::string_view city) {
        for (GameObject* object : cities_) {
            if (object->name() == city) picker_->SelectCity(CityMapHit{object});
        }
    }

    // Clips started since the last call.
    std::vector<std::string> TakePlayed() { return std::exchange(played_, {}); }

    static constexpr std::string_view kCityNamesForMap[] = {"Solo", "Malang", "Jakarta"};
    // Declared before the audio engine, whose recorder is given this list: members are built in
    // order and destroyed in reverse, so the list outlives the recorder.
    std::vector<std::string> played_;
    AudioEngine audio_{std::make_unique<testing::RecordingAudio>(played_)};
    World world_;
    GameObject* page_ = nullptr;
    PilihKota* picker_ = nullptr;
    std::vector<GameObject*> cities_;
};

TEST_F(MapPage, TapsAlternateOriginAndDestination) {
    Tap("Solo");
    EXPECT_EQ(picker_->KotaAsal->text(), "Solo");
    EXPECT_EQ(PlayerPrefs::GetString("KotaAsal"), "Solo");
    EXPECT_TRUE(picker_->clicIndikatorTujuandOnce);
    EXPECT_FALSE(picker_->IndikatorAsal->activeSelf());
    EXPECT_TRUE(picker_->IndikatorTujuan->activeSelf());
    EXPECT_EQ(TakePlayed(), std::vector<std::string>{"klik"});

    Tap("Malang");
    EXPECT_EQ(picker_->KotaTujuan->text(), "Malang");
    EXPECT_EQ(PlayerPrefs::GetString("KotaTujuan"), "Malang");
    EXPECT_FALSE(picker_->clicIndikatorTujuandOnce);
    EXPECT_TRUE(picker_->IndikatorAsal->activeSelf());
    EXPECT_FALSE(picker_->IndikatorTujuan->activeSelf());
    EXPECT_EQ(TakePlayed(), std::vector<std::string>{"klik"});

    // Only the origin is replaced; the destination from the second tap stays.
    Tap("Jakarta");  // the third tap picks the origin again
    EXPECT_EQ(PlayerPrefs::GetString("KotaAsal"), "Jakarta");
    EXPECT_EQ(PlayerPrefs::GetString("KotaTujuan"), "Malang");
}

// A refused tap does not use up the turn, so the same end of the route is still due afterwards.
TEST_F(MapPage, TheOtherEndOfTheRouteIsRefused) {
    Tap("Solo");
    TakePlayed();
    Tap("Solo");
    EXPECT_EQ(TakePlayed(), std::vector<std::string>{"false"});
    EXPECT_EQ(picker_->KotaTujuan->text(), "Tujuan");
    EXPECT_FALSE(PlayerPrefs::HasKey("KotaTujuan"));
    EXPECT_TRUE(picker_->clicIndikatorTujuandOnce);
    EXPECT_TRUE(picker_->IndikatorTujuan->activeSelf());

    // The first tap sets the destination and hands the turn to the origin; the second is refused
    // there. Hence one "klik" and then one "false", with Solo still stored as the origin.
    Tap("Malang");
    Tap("Malang");  // now picking the origin, and Malang is the destination
    EXPECT_EQ(TakePlayed(), (std::vector<std::string>{"klik", "false"}));
    EXPECT_EQ(PlayerPrefs::GetString("KotaAsal"), "Solo");
}

// The label decides: a destination stored earlier but not shown on the page does not block the
// same city as origin.
TEST_F(MapPage, RefusalComparesWithTheLabelNotTheStoredKey) {
    PlayerPrefs::SetString("KotaTujuan", "Solo");  // stored, but the label still says "Tujuan"
    Tap("Solo");
    EXPECT_EQ(TakePlayed(), std::vector<std::string>{"klik"});
    EXPECT_EQ(PlayerPrefs::GetString("KotaAsal"), "Solo");
}

TEST_F(MapPage, AHitOnNothingChangesNothing) {
    picker_->SelectCity(CityMapHit{});
    GameObject* gone = GameObject::Create("Solo");
    // The hit is taken while the object lives and used after it is destroyed, so the picker must
    // notice that its target is gone. It has to behave like an empty hit: no sound, no stored key,
    // no change of turn.
    CityMapHit stale{gone};
    Object::DestroyImmediate(gone);
    picker_->SelectCity(stale);
    EXPECT_FALSE(picker_->clicIndikatorTujuandOnce);
    EXPECT_TRUE(TakePlayed().empty());
    EXPECT_TRUE(PlayerPrefs::store().Entries().empty());
}

}  // namespace
}  // namespace lintas
