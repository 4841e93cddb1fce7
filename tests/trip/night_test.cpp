// The stored day/night choice in the driving scene: night dims every sun, the first terrain's
// and those streamed in later, gives the night sky and dark ambient light; day, an absent or an
// odd value leaves the scene's own look.
#include <gtest/gtest.h>

#include "platform/prefs/player_prefs.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "trip/siang_malam.h"
#include "trip_fixture.h"

namespace lintas::trip_test {
namespace {

using NightTest = TripTest;

Light* Sun(World& world) {
    auto* sun = world.CreateGameObject("Langit")->AddComponent<Light>();
    sun->transform().SetEulerAngles({50.f, -30.f, 0.f});
    return sun;
}

TEST_F(NightTest, NightDimsEverySunAndDayLeavesThemAlone) {
    struct Case {
        const char* name;
        int stored;  // -1: absent
        bool night;
    };
    const Case cases[] = {{"absent", -1, false}, {"day", 0, false}, {"night", 1, true}, {"odd", 7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderSettings::Reset();
        PlayerPrefs::DeleteKey("daynight");
        if (c.stored >= 0) PlayerPrefs::SetInt("daynight", c.stored);
        Light* first = Sun(world);
        auto sky = std::make_shared<Material>(Shader::Find("Skybox/Panoramic"), "SkyMalam");
        GameObject* holder = world.CreateGameObject("SiangMalam");
        holder->SetActive(false);
        auto* night = holder->AddComponent<SiangMalam>();
        night->langitMalam = sky;
        holder->SetActive(true);
        world.Step();
        Light* later = Sun(world);  // a terrain streamed in
        world.Step();
        for (Light* sun : {first, later}) {
            EXPECT_EQ(sun->intensity() < 0.5f, c.night);
            EXPECT_EQ(sun->transform().eulerAngles().x < 20.f, c.night);
        }
        EXPECT_EQ(RenderSettings::skybox() == sky, c.night);
        EXPECT_EQ(RenderSettings::ambientLight().r < 0.1f, c.night);
        world.Step();
        EXPECT_EQ(later->intensity() < 0.5f, c.night) << "dimmed once, not again";
        for (GameObject* go : {holder, &first->gameObject(), &later->gameObject()}) Object::Destroy(go);
        world.Step();
    }
    RenderSettings::Reset();
}

}  // namespace
}  // namespace lintas::trip_test
