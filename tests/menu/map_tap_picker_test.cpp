// The city map: taps cast real rays from the map camera and hits reach PilihKota.SelectCity
// through the pick event, bound by name as the menu scene binds it.
#include <gtest/gtest.h>

#include <array>

#include "menu/map_tap_picker.h"
#include "menu/menu_types.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/input/headless_input.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "profile/pilih_kota.h"
#include "profile/profile_types.h"
#include "profile/wallet_fixture.h"

namespace lintas::menutest {
namespace {

// Aims rays from a map camera at eight spheres, one per city, and checks that a hit ends up in
// PilihKota's two labels and in PlayerPrefs. The fixture builds a page with PilihKota, a rig
// carrying the camera and the picker, and the spheres, then links picker to page by path and
// method name. Tests pick directly with PickAt, or hand a tap to the headless input and step the
// world. PilihKota carries its state from one pick to the next, so the order of picks within a
// test decides which label is written.
struct CityPlace {
    const char* name;
    Vector3 position;
};

// Scattered like the map: west to east, north coast higher in z.
constexpr std::array<CityPlace, 8> kCities = {{
    {"Jakarta", {-24.f, 0.5f, 6.f}},
    {"Bandung", {-18.f, 0.5f, 1.f}},
    {"Semarang", {-4.f, 0.5f, 5.f}},
    {"Solo", {1.f, 0.5f, -1.f}},
    {"Yogyakarta", {-3.f, 0.5f, -4.f}},
    {"Surabaya", {13.f, 0.5f, 3.f}},
    {"Malang", {12.f, 0.5f, -5.f}},
    {"Banyuwangi", {24.f, 0.5f, -7.f}},
}};

class CityMap : public testing::FreshProfile {
protected:
    void SetUp() override {
        testing::FreshProfile::SetUp();
        TypeRegistry& registry = TypeRegistry::Global();
        RegisterCoreTypes(registry);
        RegisterProfileTypes(registry);
        RegisterMenuTypes(registry);
        Screen::Set(800, 600);

        // The scene's name is the first part of the binding's target, "Menu/MapPage", so the page
        // has to be created inside this scene.
        Scene& menu = world_.CreateScene("Menu");
        GameObject* page = GameObject::Create("MapPage", &menu);
        kota_ = page->AddComponent<PilihKota>();
        kota_->KotaAsal = GameObject::Create("LabelAsal")->AddComponent<Text>();
        kota_->KotaTujuan = GameObject::Create("LabelTujuan")->AddComponent<Text>();

        GameObject* rig = GameObject::Create("MapCamera");
        rig->transform().SetPosition({0.f, 40.f, -30.f});
        rig->transform().LookAt(Vector3{0.f, 0.f, 0.f});
        camera_ = rig->AddComponent<Camera>();
        picker_ = rig->AddComponent<MapTapPicker>();
        // SetField returns an error text, empty on success, so a wrong field or form is reported
        // here rather than as picks that go nowhere.
        const std::string binding = TypeRegistry::SetField(
            *picker_, "onPick",
            nlohmann::json::parse(
                R"([{"target": "Menu/MapPage", "component": "PilihKota", "method": "SelectCity"}])"));
        EXPECT_EQ(binding, "");

        for (const CityPlace& city : kCities) {
            GameObject* object = GameObject::Create(city.name);
            object->transform().SetPosition(city.position);
            // The closest two cities, Solo and Yogyakarta, are 4 apart in x and 3 in z, so 5 in
            // all; two radii of 1.5 leave a gap of 2 between their spheres.
            object->AddComponent<SphereCollider>()->SetRadius(1.5f);
        }
        world_.Step();
    }

    // Projects the city's centre to screen pixels and drops the depth, so a ray cast back through
    // that point runs through the middle of its sphere. The city must exist and be active, because
    // Find's result is used directly.
    Vector2 ScreenPointOf(std::string_view city) const {
        const Vector3 p =
            camera_->WorldToScreenPoint(GameObject::Find(city)->transform().position());
        return {p.x, p.y};
    }

    std::string Origin() const { return kota_->KotaAsal->text(); }
    std::string Destination() const { return kota_->KotaTujuan->text(); }

    // Declared before the physics and input systems that are constructed from it; members go in
    // reverse order, so both are destroyed while the world still exists.
    World world_;
    PhysicsSystem physics_{world_};
    HeadlessInput input_;
    InputSystem inputSystem_{world_, input_};
    PilihKota* kota_ = nullptr;
    Camera* camera_ = nullptr;
    MapTapPicker* picker_ = nullptr;
};

TEST_F(CityMap, EveryCityIsPickedByItsOwnNameThroughARayFromTheCamera) {
    for (std::size_t i = 0; i < kCities.size(); ++i) {
        const CityPlace& city = kCities[i];
        // A missed pick would shift which end of the route the later ones write, so the test stops
        // at the first miss. Index 0, Jakarta, is the origin, 1, Bandung, the destination, and 2,
        // Semarang, replaces Jakarta.
        ASSERT_TRUE(picker_->PickAt(ScreenPointOf(city.name))) << city.name;
        // Picks alternate origin and destination.
        if (i % 2 == 0) {
            EXPECT_EQ(Origin(), city.name);
            EXPECT_EQ(PlayerPrefs::GetString("KotaAsal"), city.name);
        } else {
            EXPECT_EQ(Destination(), city.name);
            EXPECT_EQ(PlayerPrefs::GetString("KotaTujuan"), city.name);
        }
    }
}

TEST_F(CityMap, ATapBesideTheCitiesPicksNothing) {
    // Five pixels in from a corner of the 800 by 600 screen, where the ray meets no sphere.
    EXPECT_FALSE(picker_->PickAt({5.f, 5.f}));
    EXPECT_FALSE(kota_->clicIndikatorTujuandOnce);
    EXPECT_FALSE(PlayerPrefs::HasKey("KotaAsal"));
}

TEST_F(CityMap, ScreenTapsPickThroughTheInputLayerUnlessUiCoversThem) {
    input_.Tap(ScreenPointOf("Solo"));
    world_.Step();
    EXPECT_EQ(Origin(), "Solo");

    // A panel button over Malang takes the tap.
    GameObject* canvasObject = GameObject::Create("Canvas");
    // Unscaled, one canvas unit is one screen pixel, so the cover can be placed with the camera's
    // coordinates.
    canvasObject->AddComponent<Canvas>()->scaleWithScreenSize = false;
    Canvas::SetScreenSize({800.f, 600.f});
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* cover = GameObject::Create("Cover");
    cover->transform().SetParent(&canvasObject->transform(), false);
    const Vector2 malang = ScreenPointOf("Malang");
    // With anchors and pivot at the corner, a 40 by 40 box that starts 20 pixels before the tap in
    // both directions is centred on it: a tap at x 500 gives a cover from 480 to 520.
    cover->AddComponent<RectTransform>()->SetAnchors(
        {{0, 0}, {0, 0}, {0, 0}, {malang.x - 20.f, malang.y - 20.f}, {40.f, 40.f}});
    cover->AddComponent<Text>();
    Canvas::UpdateAllLayouts();
    input_.Tap(malang);
    world_.Step();
    // Solo already took the origin, so a pick that got through would have landed in the
    // destination.
    EXPECT_EQ(Destination(), "");

    cover->SetActive(false);
    input_.Tap(malang);
    world_.Step();
    EXPECT_EQ(Destination(), "Malang");
}

TEST_F(CityMap, CodeListenersGetTheHitAndAnInactiveMapCameraPicksNothing) {
    std::vector<std::string> heard;
    picker_->AddPickListener(
        [&](const CityMapHit& hit) { heard.push_back(hit.gameObject->name()); });
    input_.Tap(ScreenPointOf("Bandung"));
    world_.Step();
    EXPECT_EQ(heard, std::vector<std::string>{"Bandung"});

    // The picker sits on the rig and goes inactive with it. The projection below still works,
    // since it uses the stored camera pointer and the city itself stays active.
    picker_->gameObject().SetActive(false);
    input_.Tap(ScreenPointOf("Surabaya"));
    world_.Step();
    EXPECT_EQ(heard, std::vector<std::string>{"Bandung"});
}

}  // namespace
}  // namespace lintas::menutest
