// The route map and minimap: the map rig's destinations from the stored cities (unknown names
// are Jakarta), the glide ending within a second, two glides at once, the minimap's camera and
// marker, and the route guidance read off a planned route.
#include <gtest/gtest.h>

#include "camera/cam_map_manager.h"
#include "camera/mini_map.h"
#include "camera/route_guide.h"
#include "camera/route_plan.h"
#include "platform/core/world.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"

namespace lintas {
namespace {

// Each name serves both as a marker's object name and as a stored city. The order fixes the
// markers' places in MakeMap: Jakarta at x = 1000, Bandung at 2000, on to Banyuwangi at 8000.
constexpr const char* kCities[] = {"Jakarta", "Bandung",  "Semarang", "Solo",
                                   "Yogyakarta", "Surabaya", "Malang",   "Banyuwangi"};

// Gives each test its own preferences and a vehicle already in place, but no map. The stored
// cities and the vehicle's place are read when the map starts, so a test writes its cities first,
// then calls MakeMap, and then compares the rig's position with Over().
class MapTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Use() hands back the store it replaces; it is kept here so that TearDown can put it
        // back.
        previous_ = PlayerPrefs::Use(std::make_unique<MemoryPreferenceStore>());
        vehicle = world.CreateGameObject("Bus");
        vehicle->SetTag("Player");
        vehicle->transform().SetPositionAndRotation({120.f, 3.f, -40.f}, Quaternion::Euler(0, 30, 0));
    }
    void TearDown() override { PlayerPrefs::Use(std::move(previous_)); }

    CamMapManager* MakeMap() {
        GameObject* rig = world.CreateGameObject("PetaKamera");
        // The rig keeps this height wherever it goes, which is why the expected positions have y =
        // -200 and not the markers' -996.
        rig->transform().SetPosition({0.f, -200.f, 0.f});
        map = rig->AddComponent<CamMapManager>();
        GameObject* camera = world.CreateGameObject("Kamera");
        camera->transform().SetParent(&rig->transform());
        map->MapCam = camera;
        float x = 1000.f;
        for (const char* city : kCities) {
            GameObject* marker = world.CreateGameObject(city);
            // Every marker gets its own x and z, so a wrong city cannot pass for the right one:
            // Bandung stands at (2000, -996, 1000).
            marker->transform().SetPosition({x, -996.f, x / 2.f});
            x += 1000.f;
        }
        map->Jakarta = GameObject::Find("Jakarta");
        map->Bandung = GameObject::Find("Bandung");
        map->Semarang = GameObject::Find("Semarang");
        map->Solo = GameObject::Find("Solo");
        map->Yogyakarta = GameObject::Find("Yogyakarta");
        map->Surabaya = GameObject::Find("Surabaya");
        map->Malang = GameObject::Find("Malang");
        map->Banyuwangi = GameObject::Find("Banyuwangi");
        world.Step();  // Start
        return map;
    }
    // The place above a city at the rig's own height; for Bandung (2000, -200, 1000).
    Vector3 Over(const char* city) const {
        const Vector3 at = GameObject::Find(city)->transform().position();
        return {at.x, -200.f, at.z};
    }
    // Frames until the rig stops moving, at most `limit`.
    int GlideFrames(int limit = 200) {
        for (int frame = 1; frame <= limit; ++frame) {
            const Vector3 before = map->transform().position();
            world.Step();
            // The last frame moved nothing and is not counted, so a rig at rest gives 0. The exact
            // comparison needs a glide that truly ends on its target; one that kept creeping
            // closer would run on to the limit.
            if (map->transform().position() == before) return frame - 1;
        }
        return limit;
    }

    World world;
    GameObject* vehicle = nullptr;
    CamMapManager* map = nullptr;
    std::unique_ptr<PreferenceStore> previous_;
};

TEST_F(MapTest, StoredCitiesPickTheMarkersAndUnknownNamesAreJakarta) {
    struct Case {
        const char* asal;
        const char* tujuan;
        const char* home;
        const char* destination;
    };
    // Names must match exactly: "bandung" and "SOLO" fail on their letter case, "Yogyakarta " on
    // its trailing space, and "Bogor" has no marker.
    const Case cases[] = {{"", "Surabaya", "Jakarta", "Surabaya"},
                          {"Banyuwangi", "Solo", "Banyuwangi", "Solo"},
                          {"bandung", "SOLO", "Jakarta", "Jakarta"},
                          {"Yogyakarta ", "Bogor", "Jakarta", "Jakarta"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.asal) + " - " + c.tujuan);
        PlayerPrefs::SetString("KotaAsal", c.asal);
        PlayerPrefs::SetString("KotaTujuan", c.tujuan);
        // The last case's rig and markers go at once, because MakeMap looks the markers up by name
        // and could otherwise find the old ones. On the first pass there is no map yet.
        if (map) Object::DestroyImmediate(&map->gameObject());
        for (const char* city : kCities)
            if (GameObject* marker = GameObject::Find(city)) Object::DestroyImmediate(marker);
        MakeMap();
        EXPECT_EQ(map->homePosition, Over(c.home));
        EXPECT_EQ(map->tujuanPosition, Over(c.destination));
    }
}

TEST_F(MapTest, TheMapCameraStartsOffAndTheRigJumpsOverTheVehicle) {
    MakeMap();
    EXPECT_FALSE(map->MapCam->activeSelf());
    EXPECT_EQ(map->playerPosition, Vector3(120.f, -200.f, -40.f));
    vehicle->transform().SetPosition({500.f, 7.f, 900.f});
    // KeTengah uses the vehicle's present place and needs no frame to get there, while MovePlayer
    // glides to the place stored at the start, so the two end apart once the vehicle has moved.
    map->KeTengah();
    EXPECT_EQ(map->transform().position(), Vector3(500.f, -200.f, 900.f));
    map->MovePlayer();
    GlideFrames();
    EXPECT_EQ(map->transform().position(), Vector3(120.f, -200.f, -40.f))
        << "where the vehicle stood when the scene started";
}

TEST_F(MapTest, AGlideEasesOutAndEndsWithinOneSecond) {
    PlayerPrefs::SetString("KotaTujuan", "Surabaya");
    MakeMap();
    map->MoveTujuan();
    const Vector3 start = map->transform().position();
    // The first step is taken alone to show that the glide sets off at once; GlideFrames then
    // counts the frames after it.
    world.Step();
    const float firstStep = Vector3::Distance(start, map->transform().position());
    const int frames = GlideFrames();
    // GlideFrames gives up only at 200, so a glide that is too slow shows as a count over 60.
    EXPECT_LE(frames, 60) << "a second at 60 frames per second";
    EXPECT_EQ(map->transform().position(), Over("Surabaya"));
    EXPECT_GT(firstStep, 0.f);
}

TEST_F(MapTest, TwoGlidesAtOnceSettleOnTheTargetOfTheLastOne) {
    PlayerPrefs::SetString("KotaAsal", "Semarang");
    PlayerPrefs::SetString("KotaTujuan", "Malang");
    MakeMap();
    map->MoveHome();
    // A sixth of a second into the first glide, the second one is started towards another city.
    for (int i = 0; i < 10; ++i) world.Step();
    map->MoveTujuan();
    // The rig counts as settled only when neither glide moves it any more.
    GlideFrames();
    EXPECT_EQ(map->transform().position(), Over("Malang"));
}

TEST_F(MapTest, TheMinimapFollowsTheVehicleAndItsMarkerTurnsWithIt) {
    GameObject* camera = world.CreateGameObject("MinimapKamera");
    camera->transform().SetPosition({0.f, -200.f, 0.f});
    camera->AddComponent<MiniMapCam>();
    GameObject* arrow = world.CreateGameObject("Panah");
    arrow->AddComponent<MiniMap>();
    world.Step();
    for (float yaw : {0.f, 30.f, 135.f, 271.f}) {
        // The yaw also sets the place, so position and heading change together: 30 degrees puts
        // the vehicle at (90, 12, -30). The camera must take x and z from it but keep its own
        // height of -200.
        vehicle->transform().SetPositionAndRotation({yaw * 3.f, 12.f, -yaw}, Quaternion::Euler(0, yaw, 0));
        world.Step();
        EXPECT_EQ(camera->transform().position(), Vector3(yaw * 3.f, -200.f, -yaw));
        EXPECT_NEAR(Mathf::DeltaAngle(arrow->transform().eulerAngles().z, yaw), 0.f, 0.01f);
    }
}

// One planned route, a vehicle, two texts and the guide that ties them together. SetUp does not
// step the world, so each test can store its cities before the guide starts and picks its plan.
class RouteGuideTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = PlayerPrefs::Use(std::make_unique<MemoryPreferenceStore>());
        // North 1000 m, a right turn at Cikampek, east 2000 m.
        GameObject* plans = world.CreateGameObject("Rute");
        GameObject* child = world.CreateGameObject("Jakarta-Bandung");
        child->transform().SetParent(&plans->transform());
        plan = child->AddComponent<RoutePlan>();
        plan->asal = "Jakarta";
        plan->tujuan = "Bandung";
        plan->points = {{0, -997, 0}, {0, -997, 1000}, {2000, -997, 1000}};
        // The three junction lists go together by index: the distance along the route in metres,
        // the turn in degrees, and the name.
        plan->junctionAt = {1000.f};
        plan->junctionTurn = {90.f};
        plan->junctionName = {"Cikampek"};
        vehicle = world.CreateGameObject("Bus");
        vehicle->SetTag("Player");
        GameObject* texts = world.CreateGameObject("Teks");
        jarak = texts->AddComponent<Text>();
        GameObject* texts2 = world.CreateGameObject("Teks2");
        arah = texts2->AddComponent<Text>();
        GameObject* holder = world.CreateGameObject("RutePeta");
        guide = holder->AddComponent<RouteGuide>();
        // The guide is given the parent object; the plan itself sits on a child and is chosen by
        // its pair of cities.
        guide->plans = plans;
        guide->Jarak = {jarak};
        guide->Arah = {arah};
    }
    void TearDown() override { PlayerPrefs::Use(std::move(previous_)); }

    World world;
    RoutePlan* plan = nullptr;
    GameObject* vehicle = nullptr;
    Text* jarak = nullptr;
    Text* arah = nullptr;
    RouteGuide* guide = nullptr;
    std::unique_ptr<PreferenceStore> previous_;
};

TEST_F(RouteGuideTest, DistanceLeftAndTheNextTurnFollowTheVehicleAlongTheRoute) {
    PlayerPrefs::SetString("KotaAsal", "Jakarta");
    PlayerPrefs::SetString("KotaTujuan", "Bandung");
    struct Case {
        Vector3 at;
        const char* distance;
        const char* direction;
    };
    // The route is 3000 m long with the junction at 1000 m. At z = 640 the nearest point is 640 m
    // along, so 2360 m are left, shown as 2,4 km, and the turn is 360 m ahead. At 993 the 7 m to
    // the turn show as 10 m. At x = 500 no junction is left, so the destination takes its place.
    const Case cases[] = {
        {{0, 5, 0}, "Sisa 3,0 km", "Belok kanan 1,0 km - Cikampek"},
        {{4, 5, 640}, "Sisa 2,4 km", "Belok kanan 360 m - Cikampek"},  // a little off the line
        {{0, 5, 993}, "Sisa 2,0 km", "Belok kanan 10 m - Cikampek"},
        {{8, 5, 1000}, "Sisa 2,0 km", "Belok kanan 0 m - Cikampek"},  // in the junction
        {{500, 5, 1000}, "Sisa 1,5 km", "Tujuan 1,5 km - Bandung"},
        {{2300, 5, 1000}, "Sisa 0 m", "Tujuan 0 m - Bandung"},  // past the end
    };
    world.Step();  // Start
    // The plan is chosen in the first step from the stored pair of cities, so the cases below all
    // run on the same route.
    ASSERT_EQ(guide->plan(), plan);
    EXPECT_NE(guide->GetComponent<MeshFilter>(), nullptr) << "the route is drawn on the map";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        vehicle->transform().SetPosition(c.at);
        world.Step();
        EXPECT_EQ(jarak->text(), c.distance);
        EXPECT_EQ(arah->text(), c.direction);
    }
}

TEST_F(RouteGuideTest, ATripWithNoPlannedRouteSaysSoAndDrawsNothing) {
    // The only plan runs from Jakarta to Bandung, so a trip from Bandung to itself matches none,
    // though Bandung is a known city.
    PlayerPrefs::SetString("KotaAsal", "Bandung");
    PlayerPrefs::SetString("KotaTujuan", "Bandung");
    world.Step();
    EXPECT_EQ(guide->plan(), nullptr);
    EXPECT_EQ(arah->text(), "Rute tidak tersedia");
    // The mesh is added only when a plan is found, so its absence shows that nothing was drawn.
    EXPECT_EQ(guide->GetComponent<MeshFilter>(), nullptr);
}

}  // namespace
}  // namespace lintas
