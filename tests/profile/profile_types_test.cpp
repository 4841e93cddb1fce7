// The profile's components as scene files and the console reach them: by class, field and
// operation name.
#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/core/field_codec.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/scene/assets.h"
#include "profile/money_finish.h"
#include "profile/pilih_kota.h"
#include "profile/profile_types.h"
#include "wallet_fixture.h"

namespace lintas {
namespace {

using ByName = testing::FreshProfile;

// Drives the picker and the finish panel purely by name, as one trip: a city is picked through the
// registry, which stores the origin, and the panel then pays for the route. SetField returns an
// error text that is empty on success, while Call and GetField report through the error argument.
TEST_F(ByName, ARoutePickedAndPaidThroughTheRegistry) {
    TypeRegistry registry;
    RegisterProfileTypes(registry);
    World world;
    GameObject* map = GameObject::Create("Map");
    GameObject* label = GameObject::Create("LabelAsal");
    label->AddComponent<Text>();
    GameObject* solo = GameObject::Create("Solo");

    Component* picker = registry.AddComponent(*map, "PilihKota");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(TypeRegistry::SetField(*picker, "KotaAsal", ObjectPath(*label)), "");
    std::string error;
    // The cast makes the argument an Object pointer, the general form in which the registry passes
    // objects.
    TypeRegistry::Call(*picker, "SelectCity", Arg{static_cast<Object*>(solo)}, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(label->GetComponent<Text>()->text(), "Solo");
    EXPECT_EQ(TypeRegistry::GetField(*picker, "clicIndikatorTujuandOnce", error), true);
    // Registered before the field is set, because the name "klik" is looked up among the assets.
    Assets::RegisterProcedural<AudioClip>("klik", [] {
        std::vector<float> samples(100, 0.f);
        return AudioClip::Create("klik", samples, 1, 44100);
    });
    EXPECT_EQ(TypeRegistry::SetField(*picker, "klikSound", "klik"), "");
    EXPECT_EQ(TypeRegistry::GetField(*picker, "klikSound", error), "klik");
    Assets::Reset();
    // The test gives the map no audio source and sets no falseSound, yet both operations must
    // finish without an error.
    for (const char* operation : {"PlayAudio", "PlayAudioFalse"}) {
        TypeRegistry::Call(*picker, operation, Arg{}, error);
        EXPECT_EQ(error, "") << operation;
    }

    // Only the destination is written here; the origin, Solo, is still stored from the pick above.
    // That route pays 200.
    PlayerPrefs::SetString("KotaTujuan", "Yogyakarta");
    PlayerPrefs::SetInt("Currency", 0);
    GameObject* panel = GameObject::Create("FinishPanel");
    GameObject* money = GameObject::Create("Money");
    money->AddComponent<Text>();
    Component* fare = registry.AddComponent(*panel, "MoneyFinish");
    ASSERT_NE(fare, nullptr);
    EXPECT_EQ(TypeRegistry::SetField(*fare, "Money", ObjectPath(*money)), "");
    // The panel pays when the world steps, so its label must be set before this.
    world.Step();
    EXPECT_EQ(money->GetComponent<Text>()->text(), "200");
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 200);
}

}  // namespace
}  // namespace lintas
