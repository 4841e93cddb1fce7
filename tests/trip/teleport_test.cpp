// The teleport on the fixture world: the nearest anchor for 500 (exact money is enough, too
// little opens the shop), a refusal that charges nothing where there is no anchor, one free
// jump per reward, ties kept in hierarchy order, and the stand-alone component's price.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/player_prefs.h"
#include "trip/game_manager.h"
#include "trip/teleport.h"
#include "trip/teleport_anchors.h"
#include "trip_fixture.h"

namespace lintas::trip_test {
namespace {

// Each test sets the wallet, puts the vehicle at a known spot and asks for a jump, then reads the
// vehicle, the wallet and the shop object. The set-up waits for the anchors, because without them
// a paid jump is refused for that reason alone. Storing money runs a frame in which the vehicle
// may also move, so positions are taken or set after it where exact values count.
class TeleportTest : public TripTest {
protected:
    void SetUp() override {
        TripTest::SetUp();
        StartTrip();
        RunUntil([&] { return !gm().teleportPositions.empty(); });
        // An inactive object takes the shop's place, so that a refusal for lack of money shows as
        // its activation.
        shop_ = GameObject::Create("Shop");
        shop_->SetActive(false);
        gm().Shop = shop_;
    }
    void SetMoney(int money) {
        PlayerPrefs::SetInt("Currency", money);
        world.Step();  // the trip loop reloads the wallet every frame
    }
    Transform& vehicle() { return *gm().target; }
    GameObject* shop_ = nullptr;
};

TEST_F(TeleportTest, PaidJumpNeedsTheStoredPriceAndLandsAtRestOnTheNearestAnchor) {
    struct Case {
        int money;
        bool jumps;
    };
    // One below the price and exactly the price: 499 is refused and stays 499, 500 jumps and
    // leaves 0.
    for (const Case& c : {Case{499, false}, Case{500, true}}) {
        SCOPED_TRACE(c.money);
        // The refused round leaves the shop open, which would spoil the check of the paid one.
        shop_->SetActive(false);
        PlaceVehicle({1.f, 0.5f, 120.f});  // nearest: Pos2 at z 140
        // A spin gives the landing something to stop. It is set after the placement, which clears
        // both velocities.
        vehicle().gameObject().GetComponent<Rigidbody>()->SetAngularVelocity({0.f, 2.f, 0.f});
        SetMoney(c.money);
        // Read after the wallet's frame and just before the call, so any difference comes from the
        // jump alone.
        const Vector3 before = vehicle().position();
        gm().teleportPlayerPay();
        EXPECT_EQ(PlayerPrefs::GetInt("Currency"), c.jumps ? 0 : c.money);
        EXPECT_EQ(shop_->activeSelf(), !c.jumps);
        if (!c.jumps) {
            EXPECT_EQ(vehicle().position(), before);
            continue;
        }
        EXPECT_EQ(gm().closestPosition->gameObject().name(), "Pos2");
        EXPECT_EQ(vehicle().position(), gm().closestPosition->position());
        auto* body = vehicle().gameObject().GetComponent<Rigidbody>();
        EXPECT_EQ(body->velocity(), Vector3::zero());
        EXPECT_EQ(body->angularVelocity(), Vector3::zero());
    }
}

TEST_F(TeleportTest, WithoutAnchorsThePaidJumpIsRefusedBeforeCharging) {
    // More than the price of 500, so the refusal can only come from the missing anchors.
    SetMoney(900);
    gm().teleportPositions.clear();
    LogCapture log;
    gm().teleportPlayerPay();
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 900);
    EXPECT_TRUE(Logged(log, "nothing was charged"));
}

TEST_F(TeleportTest, EachRewardGivesOneFreeJumpOnTheNextFrame) {
    // Too little for a paid jump, and still 100 at the end: the jump was neither bought nor
    // charged.
    SetMoney(100);
    PlaceVehicle({0.f, 0.5f, 60.f});
    LogCapture log;
    gm().onRewardedVideoEvent("rewarded", "done");
    EXPECT_TRUE(Logged(log, "handler onAdmobEvent---rewarded   done"));
    // The event alone leaves the vehicle where it is; the jump to Pos1 at z 40 waits for the next
    // frame.
    EXPECT_NE(vehicle().position().z, 40.f);
    world.Step();
    EXPECT_FALSE(gm().rewarded);
    EXPECT_EQ(gm().closestPosition->gameObject().name(), "Pos1");
    EXPECT_EQ(vehicle().position(), gm().closestPosition->position());
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 100);
    // No reward, no jump.
    PlaceVehicle({0.f, 0.5f, 60.f});
    world.Step();
    EXPECT_NE(vehicle().position(), gm().closestPosition->position());
}

// Both anchors are 5 away from zero, so the first in the list wins. From x = 9 the second would be
// nearer (4 against 14), so getting the first again shows that an empty list keeps the earlier
// result. With no earlier result, null comes back.
TEST(TeleportAnchors, TiesKeepTheEarlierAnchorAndAnEmptyListKeepsTheLastResult) {
    World world;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->transform().SetPosition({-5.f, 0.f, 0.f});
    b->transform().SetPosition({5.f, 0.f, 0.f});
    std::vector<Ref<Transform>> anchors = {&a->transform(), &b->transform()};
    Ref<Transform> closest;
    EXPECT_EQ(FindClosestAnchor(anchors, Vector3::zero(), closest), &a->transform());
    EXPECT_EQ(FindClosestAnchor({}, {9.f, 0.f, 0.f}, closest), &a->transform());
    Ref<Transform> none;
    EXPECT_EQ(FindClosestAnchor({}, Vector3::zero(), none), nullptr);
}

TEST_F(TeleportTest, TheStandAloneTeleportCostsTwoHundred) {
    GameObject* owner = GameObject::Create("TeleportMurah");
    auto* teleport = owner->AddComponent<Teleport>();
    teleport->Shop = shop_;
    // Gives the new component a frame to collect its own anchors, which are compared with the
    // controller's list before any jump.
    world.Step();
    ASSERT_EQ(teleport->teleportPositions.size(), gm().teleportPositions.size());
    SetMoney(199);
    teleport->teleportPlayerPay();
    EXPECT_TRUE(shop_->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 199);
    SetMoney(200);
    // Placed after the wallet's frame, so the jump starts from exactly z 130, nearest to Pos2 at z
    // 140.
    PlaceVehicle({0.f, 0.5f, 130.f});
    teleport->teleportPlayerPay();
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 0);
    EXPECT_EQ(teleport->closestPosition->gameObject().name(), "Pos2");
    EXPECT_EQ(vehicle().position(), teleport->closestPosition->position());
}

}  // namespace
}  // namespace lintas::trip_test
