// Scene casts through the Physics facade: masks and layers (also changed at run time),
// triggers on request, meshes and terrain, switched-off colliders.
#include <gtest/gtest.h>

#include "physics_scene.h"
#include "platform/core/log.h"
#include "platform/physics/mesh_colliders.h"
#include "platform/physics/physics.h"

namespace lintas {
namespace {

// Casts rays, lines and spheres at colliders of known size and checks which object is hit and how
// far away. The fixture adds no floor, so a ray that misses the test's own objects hits nothing.
// Tests place colliders and often cast without a Step, which requires the casts themselves to take
// in changes made since the last step. The last test builds its own World, because PhysicsScene
// comes with a physics system and that test needs to start without one.
class Casts : public ::testing::Test, public physics_test::PhysicsScene {};

TEST_F(Casts, LayersMasksAndTriggersDecideWhatIsHit) {
    GameObject* sign = Box("Sign", {0, 0, 5}, {2, 2, 0.2f});
    sign->SetLayer(PhysicsLayers::kIgnoreRaycast);
    GameObject* bush = Box("Bush", {0, 0, 10}, {2, 2, 0.2f});
    bush->SetLayer(9);
    Box("Wall", {0, 0, 15}, {2, 2, 0.2f});
    // The objects stand in line along z: Zone at 2, Sign at 5, Bush at 10 and Wall at 15. Each
    // case thus shows which of the nearer ones the ray passes through.
    Box("Zone", {0, 0, 2}, {2, 2, 0.2f}, true);

    struct Case {
        LayerMask mask;
        QueryTriggerInteraction triggers;
        const char* expected;
    };
    // With kAll the ray still goes through Sign, whose layer is kIgnoreRaycast, and reaches Bush.
    // Bit(0) also filters out Bush on layer 9 and leaves Wall.
    const Case cases[] = {
        {PhysicsLayers::kAll, QueryTriggerInteraction::Ignore, "Bush"},
        {PhysicsLayers::kAll, QueryTriggerInteraction::Collide, "Zone"},
        {PhysicsLayers::Bit(0), QueryTriggerInteraction::Ignore, "Wall"},
        {PhysicsLayers::Bit(PhysicsLayers::kIgnoreRaycast), QueryTriggerInteraction::Ignore, ""},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool got = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, c.mask, c.triggers);
        EXPECT_EQ(got ? hit.gameObject()->name() : "", c.expected);
    }

    bush->SetLayer(0);  // moved to the default layer at run time
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit, PhysicsLayers::Bit(0)));
    EXPECT_EQ(hit.gameObject()->name(), "Bush");
    // Bush is 0.2 m thick, so its near face is at 10 - 0.1 = 9.9. It has no Rigidbody, hence the
    // null body in the hit.
    EXPECT_NEAR(hit.distance, 9.9f, 1e-3f);
    EXPECT_EQ(hit.collider, bush->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, nullptr);

    // No step follows the switch, so the next cast must already leave Bush out. Wall's near face
    // is at 14.9, which is why the line ending at z = 14 finds nothing.
    bush->GetComponent<BoxCollider>()->SetEnabled(false);
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Wall") << "a switched-off collider is not there";
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 14}));

    // The old place is tested first, then the new one, since a stale copy at z = 15 would stop the
    // first line. The new near face is at 40 - 0.1 = 39.9.
    GameObject::Find("Wall")->transform().SetPosition({0, 0, 40});
    world.Step(0.001f);  // a frame too short for a physics step: the first cast catches up
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 20}));
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 50}, hit));
    EXPECT_NEAR(hit.distance, 39.9f, 1e-3f);
}

TEST_F(Casts, PrimitiveShapesHonourCentreScaleAndAxis) {
    GameObject* ball = world.CreateGameObject("Ball");
    ball->transform().SetPosition({0, 0, 10});
    ball->transform().SetLocalScale({2, 2, 2});
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->SetRadius(0.5f);
    sphere->SetCenter({0, 0, 1});  // scaled too: the sphere sits at z = 12, radius 1

    GameObject* pipe = world.CreateGameObject("Pipe");
    pipe->transform().SetPosition({20, 0, 10});
    auto* capsule = pipe->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(6.f);
    capsule->SetDirection(2);  // lies along z: ends at z = 7 and 13

    GameObject* crate = Box("Crate", {40, 0, 10}, {1, 1, 1});
    // Scale applies along the box's own axes before the turn: 4 m along local z becomes 4 m along
    // world x, from 38 to 42, and z keeps a depth of 1 m.
    crate->transform().SetLocalScale({1, 1, 4});
    crate->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // long side now along x

    struct Case {
        Vector3 from, dir;
        float distance;
    };
    // The capsule's height includes its round ends, so the straight part runs from z = 7.5 to
    // 12.5. The ray at z = 12 meets the full radius there and travels 5 - 0.5 = 4.5.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, 11.f},     // sphere front at z = 11
        {{0, 5, 12}, {0, -1, 0}, 4.f},    // sphere top at y = 1
        {{20, 0, 0}, {0, 0, 1}, 7.f},     // capsule tip
        {{20, 5, 12}, {0, -1, 0}, 4.5f},  // capsule side
        {{30, 0, 10}, {1, 0, 0}, 8.f},    // turned, stretched box: x from 38 to 42
        {{40, 0, 0}, {0, 0, 1}, 9.5f},    // and only 1 m deep in z
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.from, c.dir, hit, 30.f)) << ToString(c.from);
        EXPECT_NEAR(hit.distance, c.distance, 0.02f) << ToString(c.from);
    }
}

TEST_F(Casts, SphereCastAgainstMeshAndTerrain) {
    auto ramp = std::make_shared<CollisionMesh>();
    ramp->vertices = {{-5, 0, 0}, {5, 0, 0}, {-5, 5, 10}, {5, 5, 10}};
    // The two triangles share the edge between vertices 1 and 2 and are wound the same way round.
    // The ramp rises 5 m over 10 m, so at z = 25, halfway along, it is 2.5 m high.
    ramp->triangles = {0, 2, 1, 1, 2, 3};
    GameObject* road = world.CreateGameObject("Ramp");
    road->transform().SetPosition({0, 0, 20});
    road->AddComponent<MeshCollider>()->SetSharedMesh(ramp);

    // Nine samples over 20 m lie 10 m apart, and the middle one, 6 m high, ends up at x = 110, z =
    // 10. The sphere is dropped exactly on that peak, so its contact point is the peak itself.
    auto heights = std::make_shared<HeightfieldData>();
    *heights = {3, 3, {20, 1, 20}, {0, 0, 0, 0, 6, 0, 0, 0, 0}};
    GameObject* hill = world.CreateGameObject("Hill");
    hill->transform().SetPosition({100, 0, 0});
    hill->AddComponent<TerrainCollider>()->SetTerrainData(heights);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 25}, {0, -1, 0}, hit, 20.f));
    EXPECT_EQ(hit.gameObject(), road);
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f) << "half way up the ramp";
    ASSERT_TRUE(Physics::SphereCast({110, 20, 10}, 1.f, {0, -1, 0}, hit, 50.f));
    EXPECT_EQ(hit.gameObject(), hill);
    EXPECT_NEAR(hit.point.y, 6.f, 0.05f) << "top of the hill";
    EXPECT_FALSE(Physics::Raycast({300, 10, 0}, {0, -1, 0}, 20.f));
}

TEST_F(Casts, BrokenShapeDataIsLoggedAndLeftOut) {
    LogCapture log;
    auto broken = std::make_shared<CollisionMesh>();
    broken->vertices = {{0, 0, 0}, {1, 0, 0}};
    // Index 7 points past the two vertices, so the only triangle is unusable. The ray later passes
    // through the edge between the vertices, where a shape would have been.
    broken->triangles = {0, 1, 7};
    world.CreateGameObject("Broken")->AddComponent<MeshCollider>()->SetSharedMesh(broken);
    Step(1);
    EXPECT_TRUE(log.Contains("MeshCollider on 'Broken': mesh has no usable triangles"));
    EXPECT_FALSE(Physics::Raycast({0.5f, 5, 0}, {0, -1, 0}, 10.f));
}

TEST(CastsWithoutPhysics, MissQuietlyUntilASystemArrivesAndTakesTheCollidersIn) {
    World world;
    LogCapture log;
    GameObject* go = world.CreateGameObject("Lonely");
    go->AddComponent<BoxCollider>();
    EXPECT_TRUE(log.Contains("Collider on 'Lonely' has no physics system in its world"));
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit, 10.f));

    // The system is created after the collider and must pick up what the world already holds. The
    // cast follows at once, without a step.
    PhysicsSystem physics(world);
    ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit, 10.f));
    EXPECT_EQ(hit.gameObject(), go);
}

}  // namespace
}  // namespace lintas
