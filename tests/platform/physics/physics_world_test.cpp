// Bullet world wrapper: cast results, layer masks and the true overlaps of trigger volumes.
#include "platform/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/physics/shapes.h"

namespace lintas {
namespace {

// A few static boxes and spheres that a test places and tags.
class WorldFixture : public ::testing::Test {
protected:
    // The object points at the shape and the world is given the tag's address, so all three live
    // together. Members die in reverse order, so the object goes before its shape.
    struct Item {
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionObject> object;
        PhysicsTag tag;
    };

    // `half` holds half extents, so {1, 1, 1} makes a cube with sides of 2. Shape, position and
    // layer are set before the world sees the object.
    btCollisionObject* AddStaticBox(btVector3 center, btVector3 half, int layer = 0) {
        Item& it = Make(std::make_unique<btBoxShape>(half), std::make_unique<btCollisionObject>(),
                        center, layer);
        world.AddStatic(it.object.get(), &it.tag);
        return it.object.get();
    }

    btPairCachingGhostObject* AddTrigger(btVector3 center, btVector3 half) {
        auto ghost = std::make_unique<btPairCachingGhostObject>();
        auto* raw = ghost.get();
        Item& it = Make(std::make_unique<btBoxShape>(half), std::move(ghost), center, 0);
        it.tag.isTrigger = true;
        world.AddTrigger(raw, &it.tag);
        return raw;
    }

    // Takes ownership of `shape`, which callers pass straight from new. The inertia is worked out
    // from the shape before the body is built; with a null motion state, the body's own world
    // transform is the one to set and read.
    btRigidBody* AddBody(btCollisionShape* shape, btVector3 center, float mass) {
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(mass, inertia);
        auto body = std::make_unique<btRigidBody>(mass, nullptr, shape, inertia);
        auto* raw = body.get();
        Item& it = Make(std::unique_ptr<btCollisionShape>(shape), std::move(body), center, 0);
        it.tag.attachedToBody = true;
        world.AddBody(raw, &it.tag);
        return raw;
    }

    Item& Make(std::unique_ptr<btCollisionShape> shape, std::unique_ptr<btCollisionObject> obj,
               btVector3 center, int layer) {
        // Each item is allocated on its own, so the object and tag addresses given to the world
        // stay valid when the vector grows.
        items.push_back(std::make_unique<Item>());
        Item& it = *items.back();
        it.shape = std::move(shape);
        it.object = std::move(obj);
        it.object->setCollisionShape(it.shape.get());
        it.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), center));
        it.tag.layer = layer;
        it.tag.owner = &it;
        return it;
    }

    // Members die in reverse order, items before world, so without this the world would still
    // point at destroyed objects when its own destructor runs.
    void TearDown() override {
        for (auto& it : items) world.Remove(it->object.get());
    }

    PhysicsWorld world;
    std::vector<std::unique_ptr<Item>> items;
};

TEST_F(WorldFixture, RaycastReportsNearestHitPointNormalAndDistance) {
    // Added first although it is farther away, so an answer by insertion order would fail. The
    // near box spans z 4 to 6, hence the distance of 4.
    AddStaticBox({0, 0, 10}, {1, 1, 1});
    auto* near = AddStaticBox({0, 0, 5}, {1, 1, 1});
    WorldHit hit;
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 20}, {}, hit));
    EXPECT_EQ(hit.object, near);
    EXPECT_NEAR(hit.distance, 4.f, 1e-3f);
    EXPECT_NEAR(hit.point.z(), 4.f, 1e-3f);
    EXPECT_NEAR(hit.normal.z(), -1.f, 1e-3f);
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 3.9f}, {}, hit)) << "short of the box";
}

TEST_F(WorldFixture, CastsFollowMaskIgnoreAndTriggerRules) {
    auto* ignored = AddStaticBox({0, 0, 3}, {1, 1, 0.5f}, PhysicsLayers::kIgnoreRaycast);
    auto* layer5 = AddStaticBox({0, 0, 6}, {1, 1, 0.5f}, 5);
    auto* plain = AddStaticBox({0, 0, 9}, {1, 1, 0.5f}, 0);
    AddTrigger({0, 0, 1.5f}, {1, 1, 0.2f});
    (void)ignored;

    struct Case {
        CastFilter filter;
        const btCollisionObject* expected;
    };
    // The third row names the ignored layer alone and still expects nothing, so a mask cannot
    // bring that layer back. The last row skips the nearest candidate by pointer and must reach
    // the box behind it.
    const Case cases[] = {
        {{PhysicsLayers::kAll, nullptr, false}, layer5},  // layer 2 is skipped even in "all"
        {{PhysicsLayers::Bit(0), nullptr, false}, plain},
        {{PhysicsLayers::Bit(PhysicsLayers::kIgnoreRaycast), nullptr, false}, nullptr},
        {{PhysicsLayers::kAll, layer5, false}, plain},
    };
    for (const Case& c : cases) {
        WorldHit hit;
        const bool got = world.Raycast({0, 0, 0}, {0, 0, 20}, c.filter, hit);
        EXPECT_EQ(got ? hit.object : nullptr, c.expected);
        const bool swept = world.SphereCast({0, 0, 0}, {0, 0, 20}, 0.3f, c.filter, hit);
        EXPECT_EQ(swept ? hit.object : nullptr, c.expected);
    }
    WorldHit hit;
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 20}, {PhysicsLayers::kAll, nullptr, true}, hit));
    EXPECT_TRUE(PhysicsWorld::TagOf(hit.object)->isTrigger);
}

TEST_F(WorldFixture, SphereCastStopsWhereTheSphereTouches) {
    AddStaticBox({0, 0, 10}, {1, 1, 1});
    WorldHit hit;
    // The box face is at z 9 and the radius is 0.5, so the sphere's centre stops at 8.5. The
    // distance is the centre's travel, while the point lies on the face.
    ASSERT_TRUE(world.SphereCast({0, 0.9f, 0}, {0, 0.9f, 20}, 0.5f, {}, hit));
    EXPECT_NEAR(hit.distance, 8.5f, 0.02f);
    EXPECT_NEAR(hit.point.z(), 9.f, 0.02f);
}

TEST_F(WorldFixture, TriggerContactsNeedRealOverlapNotBoundingBoxes) {
    // A sphere whose box overlaps the trigger's corner while the sphere itself does not.
    auto* ghost = AddTrigger({0, 0, 0}, {1, 1, 1});
    // The sphere's box starts at 0.8 on x and y, inside the trigger's edge at 1. The corner (1, 1)
    // is 0.8 * sqrt(2), about 1.13, from the centre, which is more than the radius of 1.
    auto* body = AddBody(new btSphereShape(1.f), {1.8f, 1.8f, 0}, 1.f);
    // Keeps gravity from moving the sphere, so these distances hold through the steps.
    body->setActivationState(DISABLE_SIMULATION);
    world.Step(0.02f);
    ASSERT_EQ(ghost->getNumOverlappingObjects(), 1) << "bounding boxes do overlap";
    std::vector<TriggerContact> touching;
    world.TriggerContacts(ghost, touching);
    EXPECT_TRUE(touching.empty());

    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), {1.5f, 0, 0}));
    world.Step(0.02f);
    world.TriggerContacts(ghost, touching);
    ASSERT_EQ(touching.size(), 1u);
    EXPECT_EQ(touching[0].object, body);
}

TEST_F(WorldFixture, StaticGeometryTouchingATriggerDoesNotReport) {
    auto* ghost = AddTrigger({0, 0, 0}, {1, 1, 1});
    // Spans x -0.5 to 1.5, a real overlap. A ghost does list static scenery as overlapping, as the
    // pair test below shows, so it is the contact query that leaves it out.
    AddStaticBox({0.5f, 0, 0}, {1, 1, 1});
    world.Step(0.02f);
    std::vector<TriggerContact> touching;
    world.TriggerContacts(ghost, touching);
    EXPECT_TRUE(touching.empty());
}

TEST_F(WorldFixture, MatrixKeepsDisabledLayersApart) {
    world.matrix().SetCollides(3, 4, false);
    EXPECT_FALSE(world.matrix().Collides(4, 3));
    auto* floor = AddStaticBox({0, -1, 0}, {10, 1, 10}, 3);
    auto* body = AddBody(new btBoxShape({0.5f, 0.5f, 0.5f}), {0, 0.5f, 0}, 1.f);
    // AddBody entered the body on layer 0. After the tag changes, RefreshFilter makes the world
    // take up the new layer.
    PhysicsWorld::TagOf(body)->layer = 4;
    world.RefreshFilter(body);
    // 30 steps are 0.6 s, a free fall of about 1.8 from y 0.5 to about -1.3. A body held by the
    // floor would stay near 0.5.
    for (int i = 0; i < 30; ++i) world.Step(0.02f);
    EXPECT_LT(body->getWorldTransform().getOrigin().y(), -1.f) << "fell through the floor";
    (void)floor;
}

// Scenery standing in scenery (trees in the ground) must cost nothing per step, while anything
// that moves, or a trigger, still meets it.
TEST_F(WorldFixture, OnlyPairsWithSomethingThatMovesReachTheNarrowPhase) {
    btOverlappingPairCache* cache = world.dynamics().getBroadphase()->getOverlappingPairCache();
    const btCollisionObject* boxes[] = {AddStaticBox({0, 0, 0}, {2, 2, 2}),
                                        AddStaticBox({1, 1, 0}, {2, 2, 2})};
    world.Step(0.02f);
    EXPECT_EQ(cache->getNumOverlappingPairs(), 0) << "two overlapping static boxes";
    EXPECT_EQ(world.dynamics().getDispatcher()->getNumManifolds(), 0);

    auto* ghost = AddTrigger({0, 0, 0}, {1, 1, 1});
    world.Step(0.02f);
    EXPECT_EQ(ghost->getNumOverlappingObjects(), 2) << "a trigger still sees the scenery";

    // Both spheres overlap both boxes and stay clear of the trigger.
    auto* falling = AddBody(new btSphereShape(0.5f), {1.8f, 2.2f, 0}, 1.f);
    auto* kinematic = AddBody(new btSphereShape(0.5f), {1.8f, -1.2f, 0}, 1.f);
    // AddBody put it in as a dynamic body. The flag is changed while it is out of the world, and
    // adding it again with its own tag lets it be classed as kinematic.
    world.Remove(kinematic);
    kinematic->setCollisionFlags(kinematic->getCollisionFlags() |
                                 btCollisionObject::CF_KINEMATIC_OBJECT);
    world.AddBody(kinematic, PhysicsWorld::TagOf(kinematic));
    world.Step(0.02f);
    int withFalling = 0, withKinematic = 0;
    for (int i = 0; i < cache->getNumOverlappingPairs(); ++i) {
        const btBroadphasePair& pair = cache->getOverlappingPairArray()[i];
        const void* a = pair.m_pProxy0->m_clientObject;
        const void* b = pair.m_pProxy1->m_clientObject;
        for (const btCollisionObject* box : boxes) {
            // The order of the two proxies in a pair is not fixed, so both are tried. Each match
            // adds 1, and two boxes give 2.
            withFalling += (a == falling && b == box) || (b == falling && a == box);
            withKinematic += (a == kinematic && b == box) || (b == kinematic && a == box);
        }
    }
    EXPECT_EQ(withFalling, 2) << "the falling body meets both boxes";
    EXPECT_EQ(withKinematic, 2) << "a kinematic body meets both boxes";
}

TEST(Shapes, RejectBrokenDataAndPlaceHeightfieldCornerAtOrigin) {
    EXPECT_FALSE(BuildTriangleMesh({{{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}}));  // index out of range
    EXPECT_FALSE(BuildTriangleMesh({{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}}));
    EXPECT_FALSE(BuildHeightfield({2, 2, {10, 1, 10}, {0, 0, 0}}));  // too few samples

    PhysicsWorld world;
    HeightfieldData field{3, 3, {20, 1, 20}, {0, 0, 0, 0, 4, 0, 0, 0, 0}};
    BuiltShape built = BuildHeightfield(field);
    ASSERT_TRUE(built);
    btCollisionObject ground;
    ground.setCollisionShape(built.shape.get());
    // Bullet centres a heightfield on its bounds. The offset is applied first, in the shape's own
    // space, and puts the field's corner at (100, 100). With samples 10 apart, the middle one is
    // at (110, 110).
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), {100, 0, 100}) *
                             built.offset);
    PhysicsTag tag;
    world.AddStatic(&ground, &tag);
    WorldHit hit;
    ASSERT_TRUE(world.Raycast({110, 10, 110}, {110, -10, 110}, {}, hit));
    EXPECT_NEAR(hit.point.y(), 4.f, 1e-3f) << "centre sample";
    // x 105 is midway between the sample of 0 at 100 and the 4 at 110. Both lie on a grid line, so
    // the way a cell is split into triangles does not matter.
    ASSERT_TRUE(world.Raycast({105, 10, 110}, {105, -10, 110}, {}, hit));
    EXPECT_NEAR(hit.point.y(), 2.f, 1e-3f) << "halfway up the slope";
    EXPECT_FALSE(world.Raycast({99, 10, 110}, {99, -10, 110}, {}, hit)) << "outside the field";
    // The object and its tag are declared after the world and die before it, so the object is
    // taken out by hand.
    world.Remove(&ground);
}

}  // namespace
}  // namespace lintas
