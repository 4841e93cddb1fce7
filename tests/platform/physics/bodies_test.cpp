// Rigid bodies in the scene: falling and resting, moved by hand, kinematic bodies carried by
// a parent (a vehicle on a ferry) and released, frozen rotation, centre of mass, the drawn
// pose between steps, and clones keeping their physics set-up.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_scene.h"
#include "platform/core/registry.h"
#include "platform/physics/physics.h"
#include "platform/physics/register_physics.h"
#include "platform/physics/wheel_collider.h"

namespace lintas {
namespace {

// Checks how a Rigidbody and its object's Transform share control of one pose. The fixture lays a
// floor whose top is at y = 0 and Crate supplies a 50 kg cube of 1 m. A test places objects, sets
// velocities or flags, advances time with Step and reads the outcome back from the Transform or
// the body. Step(n) runs n physics steps of 0.02 s, so forces and gravity show only after it. The
// clone and field tests go through the global TypeRegistry and register their types there first.
class Bodies : public ::testing::Test, public physics_test::PhysicsScene {
protected:
    void SetUp() override { Box("Floor", {0, -0.5f, 0}, {200, 1, 200}); }

    GameObject* Crate(Vector3 at) {
        GameObject* go = Box("Crate", at, {1, 1, 1});
        go->AddComponent<Rigidbody>()->SetMass(50.f);
        return go;
    }
};

TEST_F(Bodies, FallsAndComesToRestOnTheFloor) {
    GameObject* crate = Crate({0, 5, 0});
    // Ten steps are 0.2 s, in which gravity builds up about 2 m/s downwards, so the limit of -1
    // leaves room for damping.
    Step(10);
    EXPECT_LT(crate->transform().position().y, 5.f);
    EXPECT_LT(crate->GetComponent<Rigidbody>()->velocity().y, -1.f);
    // Five more seconds cover the fall of 4.5 m, which takes about one second, and the time the
    // body needs to settle and go to sleep. A 1 m cube resting on y = 0 has its centre at 0.5.
    Step(250);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
    EXPECT_TRUE(crate->GetComponent<Rigidbody>()->IsSleeping());
}

TEST_F(Bodies, MovedByHandWithVelocityClearedStaysWhereItWasPut) {
    GameObject* crate = Crate({0, 0.5f, 0});
    auto* rb = crate->GetComponent<Rigidbody>();
    Step(5);
    rb->SetVelocity({10, 0, 0});
    rb->SetAngularVelocity({0, 3, 0});
    Step(2);
    // The new height of 0.5 sets the crate exactly on the floor, so neither a drop nor an overlap
    // disturbs the result. Both velocities are cleared after the move: 10 m/s left in the body
    // could carry it up to 6 m in the 30 steps that follow, and the test allows 1 cm.
    crate->transform().SetPositionAndRotation({30, 0.5f, 30}, Quaternion::Euler(0, 90, 0));
    rb->SetVelocity(Vector3::zero());
    rb->SetAngularVelocity(Vector3::zero());
    Step(30);
    EXPECT_LT(Vector3::Distance(crate->transform().position(), {30, 0.5f, 30}), 0.01f);
    EXPECT_TRUE(Quaternion::Angle(crate->transform().rotation(), Quaternion::Euler(0, 90, 0)) <
                0.5f);
}

TEST_F(Bodies, KinematicBodyRidesItsParentAndFallsOnceReleased) {
    GameObject* ferry = world.CreateGameObject("Ferry");
    ferry->transform().SetPosition({0, 10, 0});
    GameObject* bus = Box("Bus", {0, 11, 0}, {2, 2, 4});
    auto* rb = bus->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    // The second argument keeps the world pose, so the bus stays at y = 11, one metre above the
    // ferry's origin, and is carried from there.
    bus->transform().SetParent(&ferry->transform(), true);
    // Only the ferry is moved, and one step follows each move so that physics sees the path in
    // small pieces: 50 moves of 0.2 m bring both to x = 10.
    for (int i = 0; i < 50; ++i) {
        ferry->transform().Translate({0.2f, 0, 0});
        Step();
    }
    EXPECT_NEAR(bus->transform().position().x, 10.f, 1e-3f);
    EXPECT_NEAR(bus->transform().position().y, 11.f, 1e-3f) << "no gravity while carried";

    // The bus is detached with its world pose kept and only then made dynamic, so the body starts
    // falling from the place where the ferry left it. In 30 steps, 0.6 s, it drops nearly 1.8 m
    // from y = 11, which clears the limit of 10.
    bus->transform().SetParent(nullptr, true);
    rb->SetIsKinematic(false);
    EXPECT_NEAR(bus->transform().position().x, 10.f, 1e-3f) << "stays where it was";
    Step(30);
    EXPECT_LT(bus->transform().position().y, 10.f) << "physics drives it again";
}

TEST_F(Bodies, KinematicBodyPushesWhatItMovesInto) {
    GameObject* crate = Crate({3, 0.5f, 0});
    GameObject* pusher = Box("Pusher", {0, 0.5f, 0}, {1, 1, 1});
    pusher->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // The pusher advances 0.1 m per step, or 5 m/s, and touches the crate when its centre reaches
    // x = 2. It ends at x = 6 with its front face at 6.5, so a crate that was really pushed has
    // its centre near 7 or beyond.
    for (int i = 0; i < 60; ++i) {
        pusher->transform().Translate({0.1f, 0, 0});
        Step();
    }
    EXPECT_GT(crate->transform().position().x, 6.f);
}

TEST_F(Bodies, FrozenRotationKeepsABodyUprightWhenHitOffCentre) {
    GameObject* free = Crate({0, 0.5f, 0});
    GameObject* frozen = Crate({10, 0.5f, 0});
    frozen->GetComponent<Rigidbody>()->SetFreezeRotation(true);
    Step(5);
    for (GameObject* go : {free, frozen}) {
        auto* rb = go->GetComponent<Rigidbody>();
        // The impulse of 2000 on 50 kg gives about 40 m/s along z. Applied 0.5 m to the side and
        // 0.4 m above the centre, it also twists the body about x and y, which the frozen crate
        // must resist while still sliding away.
        rb->AddForceAtPosition({0, 0, 2000}, go->transform().position() + Vector3(0.5f, 0.4f, 0),
                               ForceMode::Impulse);
    }
    Step(20);
    EXPECT_GT(Quaternion::Angle(free->transform().rotation(), Quaternion::identity()), 5.f);
    EXPECT_LT(Quaternion::Angle(frozen->transform().rotation(), Quaternion::identity()), 0.1f);
    EXPECT_GT(frozen->transform().position().z, 1.f) << "it still moves";
}

TEST_F(Bodies, CentreOfMassFollowsTheCollidersUnlessSet) {
    GameObject* cart = world.CreateGameObject("Cart");
    auto* rb = cart->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    // The load is a child without a body of its own, added after the cart's Rigidbody, so its
    // collider has to join the cart's body. The cart sits at the origin, which makes local and
    // world centres of mass equal here.
    GameObject* load = Box("Load", {0, 2, 0}, {1, 1, 1}, false, &cart->transform());
    Step();
    EXPECT_NEAR(rb->centerOfMass().y, 2.f, 1e-3f);
    const Bounds box = load->GetComponent<BoxCollider>()->bounds();
    EXPECT_EQ(box.center, Vector3(0, 2, 0));
    EXPECT_EQ(box.size(), Vector3(1, 1, 1));
    // An explicit centre replaces the one derived from the colliders and must survive the next
    // step, not be worked out again as 2.
    rb->SetCenterOfMass({0, 0.5f, 0});
    Step();
    EXPECT_NEAR(rb->centerOfMass().y, 0.5f, 1e-3f);
    EXPECT_NEAR(rb->worldCenterOfMass().y, 0.5f, 1e-3f);
}

TEST_F(Bodies, DrawnPoseLiesBetweenTheLastTwoSteps) {
    GameObject* crate = Crate({0, 20, 0});
    auto* rb = crate->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    // At 6 m/s a step of 0.02 s covers 0.12 m. With alpha at 0.5 the drawn pose is therefore 0.06
    // m behind the simulated one. Gravity is off so that only x changes.
    rb->SetVelocity({6, 0, 0});
    Step(3);
    // Half a step of time: no physics step runs, the drawn pose moves on by half a step.
    world.Step(0.01f);
    const Vector3 simulated = crate->transform().position();
    const Matrix4x4 drawn = physics.RenderMatrix(crate->transform());
    const Vector3 at = drawn.MultiplyPoint3x4(Vector3::zero());
    EXPECT_NEAR(physics.interpolationAlpha(), 0.5f, 1e-3f);
    EXPECT_NEAR(at.x, simulated.x - 0.06f, 1e-3f) << "half way back to the step before";

    // Children of the body are drawn with it.
    GameObject* lamp = world.CreateGameObject("Lamp");
    lamp->transform().SetParent(&crate->transform(), false);
    lamp->transform().SetLocalPosition({0, 1, 0});
    const Vector3 lampAt =
        physics.RenderMatrix(lamp->transform()).MultiplyPoint3x4(Vector3::zero());
    EXPECT_NEAR(lampAt.x, at.x, 1e-3f);
    EXPECT_NEAR(lampAt.y, at.y + 1.f, 1e-3f);

    // Moved by hand: drawn where it was put, at once.
    crate->transform().SetPosition({50, 20, 0});
    EXPECT_NEAR(physics.RenderMatrix(crate->transform()).MultiplyPoint3x4(Vector3::zero()).x, 50.f,
                1e-3f);
}

TEST_F(Bodies, ClonesKeepTheirPhysicsSetUp) {
    RegisterCoreTypes(TypeRegistry::Global());
    RegisterPhysicsTypes(TypeRegistry::Global());
    GameObject* original = Box("Taxi", {0, 0.5f, 0}, {1.8f, 1.2f, 4.f});
    auto* rb = original->AddComponent<Rigidbody>();
    rb->SetMass(1300.f);
    rb->SetIsKinematic(true);
    auto* wheel = original->AddComponent<WheelCollider>();
    wheel->settings.radius = 0.33f;
    // The original is switched off before it is copied, so the clone has to be activated before
    // its body and colliders can take part in the step.
    original->SetActive(false);

    GameObject* clone = Object::Instantiate(*original, {40, 0.5f, 0}, Quaternion::identity());
    clone->SetActive(true);
    Step();
    EXPECT_EQ(clone->name(), "Taxi(Clone)");
    EXPECT_FLOAT_EQ(clone->GetComponent<Rigidbody>()->mass(), 1300.f);
    EXPECT_TRUE(clone->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_EQ(clone->GetComponent<BoxCollider>()->size(), Vector3(1.8f, 1.2f, 4.f));
    EXPECT_FLOAT_EQ(clone->GetComponent<WheelCollider>()->settings.radius, 0.33f);
    RaycastHit hit;
    // The ray comes down at x = 40, away from the original at x = 0. The clone's roof is at 0.5 +
    // 0.6 = 1.1, above the floor, so it is met first if its collider has entered the world.
    ASSERT_TRUE(Physics::Raycast({40, 10, 0}, {0, -1, 0}, hit, 20.f));
    EXPECT_EQ(hit.gameObject(), clone);
}

TEST_F(Bodies, FieldsReadAndWriteByName) {
    RegisterCoreTypes(TypeRegistry::Global());
    RegisterPhysicsTypes(TypeRegistry::Global());
    GameObject* crate = Crate({0, 0.5f, 0});
    auto* box = crate->GetComponent<BoxCollider>();
    EXPECT_EQ(TypeRegistry::SetField(*box, "sharedMaterial",
                                     {{"name", "Sand"}, {"surfaceType", "Soft"}, {"grip", 0.5}}),
              "");
    EXPECT_EQ(box->surfaceType(), SurfaceType::Soft);
    // An unknown surface name must give a different answer from the accepted calls, because
    // SetField reports a problem through the text it returns.
    EXPECT_NE(TypeRegistry::SetField(*box, "sharedMaterial", {{"surfaceType", "Squishy"}}), "");
    EXPECT_EQ(TypeRegistry::SetField(*box, "isTrigger", true), "");
    EXPECT_TRUE(box->isTrigger());
    std::string error;
    EXPECT_FLOAT_EQ(
        TypeRegistry::GetField(*crate->GetComponent<Rigidbody>(), "mass", error).get<float>(),
        50.f);
}

}  // namespace
}  // namespace lintas
