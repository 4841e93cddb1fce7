// Traffic on a flat test road: spawners fill the lanes around the player, cars keep their
// lane and their distance, stop at a red light and for the player's vehicle, and go back
// to their pools when far away, turned over or at the end of the lane.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/car_controller.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/register_physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/camera.h"
#include "traffic/car_ai_controller.h"
#include "traffic/far_glide.h"
#include "traffic/move_path.h"
#include "traffic/recycler_manager.h"
#include "traffic/traffic_manager.h"
#include "traffic/traffic_sense.h"
#include "traffic/traffic_stop.h"
#include "traffic/traffic_types.h"

namespace lintas {
namespace {

class TrafficDrive : public ::testing::Test {
protected:
    void SetUp() override {
        // Clones copy their fields through the declarations.
        RegisterCoreTypes(TypeRegistry::Global());
        RegisterPhysicsTypes(TypeRegistry::Global());
        RegisterTrafficTypes(TypeRegistry::Global());
        // A fixed seed makes the random draws, such as the spread of the cars' speeds, repeat from
        // run to run.
        Random::InitState(7);
        GameObject* road = world_.CreateGameObject("Road");
        // The box is 1 m thick and centred half a metre down, so the road surface lies at y = 0.
        road->transform().SetPosition({0, -0.5f, 0});
        road->AddComponent<BoxCollider>()->SetSize({4000, 1, 4000});
        template_ = Car();
        player_ = world_.CreateGameObject("Bus");
        // Spawners find the player by this tag. The test without a player only takes the tag away.
        player_->SetTag("Player");
        // The bus is 12 m long along z, so its rear face is 6 m behind its position. Tests that
        // measure a gap to it subtract that.
        player_->AddComponent<BoxCollider>()->SetSize({2.5f, 3, 12});
    }

    GameObject* Car() {
        GameObject* car = world_.CreateGameObject("Mobil");
        // The template stays inactive, so it never falls or drives itself. Only its clones take
        // part.
        car->SetActive(false);
        car->AddComponent<Rigidbody>()->SetMass(1200.f);
        auto* box = car->AddComponent<BoxCollider>();
        // The body is 4.4 m long, which gives the 2.2 m from centre to nose and the 4.4 m taken
        // off centre distances in the tests.
        box->SetSize({1.8f, 1.2f, 4.4f});
        // With a height of 1.2 around y = 1.0 the underside is 0.4 m above the car's origin, so
        // the wheels carry the car and the box does not drag on the road.
        box->SetCenter({0, 1.0f, 0});
        for (Vector3 p : {Vector3(-0.8f, 0.55f, 1.4f), Vector3(0.8f, 0.55f, 1.4f), Vector3(-0.8f, 0.55f, -1.4f),
                          Vector3(0.8f, 0.55f, -1.4f)}) {
            GameObject* w = world_.CreateGameObject("Roda");
            w->transform().SetParent(&car->transform(), false);
            w->transform().SetLocalPosition(p);
            WheelCollider* wheel = w->AddComponent<WheelCollider>();
            wheel->settings.radius = 0.32f;
            wheel->settings.spring = 30000.f;
            wheel->settings.damper = 3000.f;
        }
        auto* drive = car->AddComponent<CarController>();
        drive->fullTorqueOverAllWheels = 1400.f;
        return car;
    }
    // Pools Car1..Car<labels> of `each` cars.
    RecyclerManager& Pools(int labels, int each) {
        GameObject* holder = world_.CreateGameObject("Traffic");
        // Off until the list is filled, so that the registry wakes with its pools set.
        holder->SetActive(false);
        auto* registry = holder->AddComponent<RecyclerManager>();
        for (int i = 1; i <= labels; ++i) {
            RecycleBin bin;
            bin.label = "Car" + std::to_string(i);
            bin.MaxItems = each;
            bin.Template = template_;
            registry->Pools.push_back(bin);
        }
        holder->SetActive(true);
        return *registry;
    }
    // A road north along x = 0 from z0 to z1, points every 30 m, a lane each way.
    TrafficManager& Spawner(float z0, float z1, int labels = 1) {
        // The spawner is active at once but does its work from the next step on. Tests rely on
        // this: they change ways, direction or points after this returns and before they step the
        // world.
        GameObject* go = world_.CreateGameObject("Jalur");
        auto* spawner = go->AddComponent<TrafficManager>();
        spawner->numberOfWays = 2;
        spawner->lineSpacing = 3.5f;
        spawner->direction = EnumDir::JalurKiri;
        // The slack keeps z1 itself as the last point despite rounding: 0 to 90 gives points at 0,
        // 30, 60 and 90.
        for (float z = z0; z <= z1 + 0.1f; z += 30.f) spawner->pathPoint.push_back({0, 0.3f, z});
        spawner->PoolLabels.resize(static_cast<size_t>(labels));
        return *spawner;
    }
    // Counts one step as 1/60 s, so 5 seconds are about 300 steps. Rounding in the sum can shift
    // that by a step, which is why the tests check bounds and not exact places.
    void Seconds(float s) {
        for (float t = 0; t < s; t += 1.f / 60.f) world_.Step();
    }
    // A returned car loses its driver, so this lists the cars on the road. The pointers hold only
    // for the moment: a test that steps the world afterwards must keep a Ref, which turns null
    // when the driver goes.
    std::vector<CarAIController*> Drivers() const {
        std::vector<CarAIController*> out;
        for (Component* c : world_.FindComponentsOfType(TypeOf<CarAIController>()))
            out.push_back(static_cast<CarAIController*>(c));
        return out;
    }
    // Least gap, bumper to bumper, between two cars in the same lane.
    float TightestGap() const {
        // Lanes must run along z for this to work. Cars within 1.5 m in x count as one lane, as
        // lanes are 3.5 m apart, and centres 10 m apart leave a gap of 5.6 m. With no such pair
        // the result stays at 1e9, so callers check separately that there are cars.
        float least = 1e9f;
        const auto drivers = Drivers();
        for (CarAIController* a : drivers)
            for (CarAIController* b : drivers) {
                if (a == b) continue;
                const Vector3 pa = a->transform().position(), pb = b->transform().position();
                if (std::abs(pa.x - pb.x) > 1.5f) continue;
                least = std::min(least, std::abs(pa.z - pb.z) - 4.4f);
            }
        return least;
    }

    World world_;
    PhysicsSystem physics_{world_};
    GameObject* template_ = nullptr;
    GameObject* player_ = nullptr;
};

TEST_F(TrafficDrive, FillsTheLanesNearThePlayerAndDrivesOnTheLeftBothWays) {
    Pools(3, 20);
    // The bus stands beside the road at x = 8, clear of both lanes, so it holds nobody up.
    player_->transform().SetPosition({8, 0, 300});
    Spawner(0, 900, 3);
    world_.Step();
    EXPECT_EQ(Drivers().size(), static_cast<size_t>(TrafficManager::kFillPerFrame)) << "the fill spreads over frames";
    for (int frame = 0; frame < 3; ++frame) world_.Step();
    // Refs, because a car may go back to its pool during the five seconds. Its start stays at the
    // same index.
    std::vector<Ref<CarAIController>> drivers;
    std::vector<Vector3> start;
    for (CarAIController* d : Drivers()) {
        drivers.emplace_back(d);
        start.push_back(d->transform().position());
        // The fill within 250 m and the first refill pass in the ring up to 350 m.
        EXPECT_LT(Vector3::Distance(start.back(), player_->transform().position()), 350.f);
    }
    ASSERT_GE(drivers.size(), 30u);
    Seconds(5);
    int north = 0, south = 0;
    for (size_t i = 0; i < drivers.size(); ++i) {
        CarAIController* d = drivers[i].get();
        if (!d) continue;  // back in its pool
        const Vector3 p = d->transform().position();
        const float moved = p.z - start[i].z;
        // Lane 0 (x = -1.75) runs north, lane 1 (x = +1.75) south: traffic keeps left.
        if (start[i].x < 0) {
            // 30 m in 5 s is an average of 6 m/s, so a car that was blocked or stood still fails
            // here.
            EXPECT_GT(moved, 30.f);
            EXPECT_NEAR(p.x, -1.75f, 1.f);
            ++north;
        } else {
            EXPECT_LT(moved, -30.f);
            EXPECT_NEAR(p.x, 1.75f, 1.f);
            ++south;
        }
        // An upward y of 0.95 allows a tilt of about 18 degrees.
        EXPECT_LT(std::abs(d->transform().up().y - 1.f), 0.05f) << "upright";
    }
    // Cars that went back were skipped above, so these counts make sure that both directions were
    // really checked.
    EXPECT_GT(north, 5);
    EXPECT_GT(south, 5);
    EXPECT_GT(TightestGap(), 2.f) << "no car drove into another";
}

TEST_F(TrafficDrive, FarCarsGlideOnTheirLaneAndComeBackOnTheirWheelsNearThePlayer) {
    Pools(1, 10);
    // The player stands 30 m to the side of the lane's start, so the cars along it range from near
    // to far.
    player_->transform().SetPosition({30, 0, 0});
    TrafficManager& spawner = Spawner(0, 900);
    spawner.numberOfWays = 1;
    spawner.direction = EnumDir::Maju;
    Seconds(4);
    int gliding = 0, onWheels = 0;
    float glideHeight = 0.f, wheelsHeight = 0.f;
    Ref<CarAIController> far;
    for (CarAIController* d : Drivers()) {
        const Vector3 p = d->transform().position();
        const float distance = Vector3::Distance(p, player_->transform().position());
        const bool body = d->GetComponent<Rigidbody>()->enabled();
        // Cars between the near and the far limit are not checked for either state. Only beyond
        // the far one must the body be off, and only within the near one must it be on.
        if (distance > FarGlide::kFar) {
            EXPECT_FALSE(body) << "off the physics at " << distance << " m";
            ++gliding;
            glideHeight = p.y;
            // Keeps the gliding car with the lowest z, the one closest to the player.
            if (!far || p.z < far->transform().position().z) far = d;
        }
        if (distance < FarGlide::kNear) {
            EXPECT_TRUE(body) << "on its wheels at " << distance << " m";
            ++onWheels;
            wheelsHeight = p.y;
        }
        EXPECT_NEAR(p.x, 0.f, 0.3f) << "on its lane";
        EXPECT_LT(std::abs(d->transform().up().y - 1.f), 0.05f) << "upright";
    }
    ASSERT_GT(onWheels, 0);
    ASSERT_GT(gliding, 0);
    // A difference in height would show as a jump or a drop when a car changes from one way of
    // moving to the other.
    EXPECT_NEAR(glideHeight, wheelsHeight, 0.05f) << "it glides as high as it would stand on its wheels";
    // Reads the body's velocity even while the body is disabled, so gliding has to keep that value
    // up to date for the car to carry its speed over.
    auto speedOf = [](CarAIController& d) {
        return Vector3::Dot(d.GetComponent<Rigidbody>()->velocity(), d.transform().forward());
    };
    EXPECT_GT(speedOf(*far), 5.f) << "it glides at speed";
    EXPECT_GT(TightestGap(), 2.f);

    // The player comes up beside it: it drives on its wheels again, at its speed.
    player_->transform().SetPosition(far->transform().position() + Vector3(30, 0, 0));
    Seconds(1);
    // The Ref is null if the car was returned in the meantime, so this comes before it is used.
    ASSERT_TRUE(far);
    EXPECT_TRUE(far->GetComponent<Rigidbody>()->enabled());
    EXPECT_GT(speedOf(*far), 5.f);
    EXPECT_NEAR(far->transform().position().x, 0.f, 0.3f);
    EXPECT_LT(std::abs(far->transform().up().y - 1.f), 0.05f) << "it landed on its wheels";
}

TEST_F(TrafficDrive, RingBoundariesAndOccupiedEntries) {
    Pools(1, 40);
    player_->transform().SetPosition({0, 0, 0});
    // Points at 190, 220, ... 430: lane 0 entries at about those distances.
    TrafficManager& spawner = Spawner(190, 430);
    spawner.numberOfWays = 1;
    spawner.direction = EnumDir::Maju;
    // With the player at the origin and the lane on x = 0, each z is also the distance. 190 lies
    // inside the first fill, 250 and 350 exactly on the limits, 300 in the ring, and 400 and 450
    // beyond it.
    spawner.pathPoint = {{0, 0, 190}, {0, 0, 250}, {0, 0, 300}, {0, 0, 350}, {0, 0, 400}, {0, 0, 450}};
    // Lane, player and first fill are set up by hand without a step, so each pass is counted alone
    // and no car moves in between.
    spawner.DrawCurved(true);
    spawner.player = player_;
    spawner.SpawnAwal();
    EXPECT_EQ(spawner.spawned(), 1) << "only the entry at 190: 250 is not inside";
    spawner.SpawnTraffic();
    EXPECT_EQ(spawner.spawned(), 2) << "only 300: 250 and 350 are on the ring's edges";
    // The same single entry at 300 is in reach again, but the car from the last pass still stands
    // on it.
    spawner.SpawnTraffic();
    EXPECT_EQ(spawner.spawned(), 2) << "an entry where a car stands is skipped";
}

TEST_F(TrafficDrive, CarsFaceAlongTheirLaneWhereverTheyArePlaced) {
    Pools(1, 40);
    player_->transform().SetPosition({30, 0, 0});
    for (EnumDir dir : {EnumDir::Maju, EnumDir::Mundur}) {
        TrafficManager& spawner = Spawner(-200, 200);
        spawner.numberOfWays = 1;
        spawner.direction = dir;
        // The first spawner's cars stay on the road, so the second lane moves 3.5 m aside. On the
        // same line its entries would be taken.
        if (dir == EnumDir::Mundur)
            for (Vector3& p : spawner.pathPoint) p.x = 3.5f;
        spawner.DrawCurved(true);
        spawner.player = player_;
        spawner.SpawnAwal();
        EXPECT_GT(spawner.spawned(), 5);
    }
    // Northbound cars face +z, southbound ones -z, at the lanes' ends too.
    for (CarAIController* d : Drivers()) {
        // Cars of both spawners are in the list, so the expected heading comes from each car's own
        // path.
        const bool north = d->movePath->forward;
        // A tolerance of 0.01 on z allows about 8 degrees off the lane.
        EXPECT_NEAR(d->transform().forward().z, north ? 1.f : -1.f, 0.01f) << "at z " << d->transform().position().z;
    }
}

TEST_F(TrafficDrive, StopsAtARedLightAndGoesOnGreen) {
    Pools(1, 4);
    player_->transform().SetPosition({30, 0, 0});
    // The lane runs on far past the light at 150, so a car that stops there does so for the light
    // and not for the lane's end.
    TrafficManager& spawner = Spawner(0, 600);
    spawner.numberOfWays = 1;
    spawner.direction = EnumDir::Maju;
    GameObject* lamp = world_.CreateGameObject("Lampu1");
    lamp->transform().SetPosition({0, 5, 150});
    lamp->AddComponent<TrafficStop>()->halfWidth = 2.f;
    world_.Step();
    ASSERT_FALSE(Drivers().empty());
    Ref<CarAIController> first;  // the one nearest the light
    // Cars head toward +z, so the one with the greatest z leads. The check below makes sure that
    // it has not passed the light already, or it would have nothing to stop for.
    for (CarAIController* d : Drivers())
        if (!first || d->transform().position().z > first->transform().position().z) first = d;
    ASSERT_LT(first->transform().position().z, 150.f);
    Seconds(15);
    ASSERT_TRUE(first->isActiveAndEnabled());
    const float waiting = first->transform().position().z + 2.2f;  // its nose
    // The nose must come to rest within the 4 m before the line. The lower bound also fails a car
    // that stops far too early.
    EXPECT_GT(waiting, 146.f);
    EXPECT_LT(waiting, 150.f) << "stopped just short of the line";
    EXPECT_LT(first->GetComponent<Rigidbody>()->velocity().magnitude(), 0.3f);
    EXPECT_GT(TightestGap(), 2.f) << "the queue behind keeps its distance";
    // The light is red as long as its object is active, so switching the object off is all it
    // takes.
    lamp->SetActive(false);  // green
    Seconds(4);
    // 20 m past the line within 4 s from standing shows that it really drives off.
    EXPECT_GT(first->transform().position().z, 170.f);
}

TEST_F(TrafficDrive, NeverRunsIntoThePlayersVehicle) {
    Pools(1, 4);
    // The player's bus stands across lane 0, 120 m ahead of the first car.
    player_->transform().SetPosition({-1.75f, 0, 150});
    TrafficManager& spawner = Spawner(0, 600);
    spawner.numberOfWays = 1;
    spawner.direction = EnumDir::Maju;
    spawner.pathPoint = {{-1.75f, 0.3f, 0}, {-1.75f, 0.3f, 30}, {-1.75f, 0.3f, 500}};
    world_.Step();
    Seconds(15);
    float nearest = 1e9f;
    // The bus's rear face is at 150 - 6 = 144. A car centred at 138.8 has its nose at 141, which
    // leaves a gap of 3 m.
    for (CarAIController* d : Drivers()) nearest = std::min(nearest, 150.f - 6.f - (d->transform().position().z + 2.2f));
    EXPECT_GT(nearest, 1.f);
    // The upper bound fails when no car came near, and also when no car is left, as the value is
    // then still 1e9.
    EXPECT_LT(nearest, 8.f) << "it drove up and waits behind";
}

// A car held by the player's standing vehicle gives the road back after a few seconds when it
// stands in that vehicle's way too (the bus turned across its lane, waiting for it), but waits
// behind a bus that faces along its lane.
TEST_F(TrafficDrive, HeldByThePlayerWhileInThePlayersWayTooACarGivesTheRoadBack) {
    RecyclerManager& pools = Pools(1, 4);
    TrafficManager& spawner = Spawner(0, 600);
    spawner.numberOfWays = 1;
    spawner.direction = EnumDir::Maju;
    spawner.pathPoint = {{-1.75f, 0.3f, 0}, {-1.75f, 0.3f, 30}, {-1.75f, 0.3f, 500}};
    struct Case {
        float yaw;  // of the bus standing across lane 0, 150 m up the road
        bool givesWay;
    };
    // At yaw 0 the bus faces +z along the lane, away from the car behind it, which goes on
    // waiting. At -110 it faces about (-0.94, 0, -0.34), across the lane and partly back toward
    // the car, so each stands in the other's way.
    for (Case c : {Case{0.f, false}, Case{-110.f, true}}) {
        SCOPED_TRACE(c.yaw);
        player_->transform().SetPositionAndRotation({-1.75f, 0, 150}, Quaternion::Euler(0, c.yaw, 0));
        world_.Step();
        // In the first round the step has already put cars out. In the second the pools are full
        // again from the clean-up below, so the fill may have to be repeated by hand.
        if (pools.OutCount() == 0) spawner.SpawnAwal();
        Ref<CarAIController> nearest;
        for (CarAIController* d : Drivers())
            if (!nearest || d->transform().position().z > nearest->transform().position().z) nearest = d;
        ASSERT_TRUE(nearest);
        // The object is kept and not the driver, because a return removes the driver while the
        // pooled object lives on, switched off.
        GameObject* car = &nearest->gameObject();
        Seconds(20);
        EXPECT_EQ(car->activeSelf(), !c.givesWay);
        // Clears the road, so the next case starts without cars that queued for this one.
        for (CarAIController* d : Drivers()) ObjectPoolingExtentions::Recycle(&d->gameObject());
    }
}

// A streaming step or a teleport sets the player's vehicle down on a lane of traffic: the
// cars that stand where it lands go back to their pools, the others drive on.
TEST_F(TrafficDrive, CarsWhereThePlayersVehicleIsSetDownGoBackToTheirPools) {
    Pools(1, 20);
    // 40 m to the side for the first fill, so that cars can be placed all along the lanes before
    // the bus lands on one.
    player_->transform().SetPosition({-40, 0, 0});
    Spawner(0, 300);
    world_.Step();
    const size_t before = Drivers().size();
    // Also guards the subtraction at the end: the count is unsigned, and before - 6 would wrap to
    // a huge number if it were under 6.
    ASSERT_GT(before, 6u);
    const Vector3 landing = Drivers().front()->transform().position();
    player_->transform().SetPosition(landing);
    world_.Step();
    // Distance is taken on the flat, so the height of a car or of the landing place plays no part.
    for (CarAIController* d : Drivers())
        EXPECT_GT(Vector3::Distance(Flat(d->transform().position()), Flat(landing)), TrafficManager::kPlayerClearance);
    EXPECT_LT(Drivers().size(), before);
    EXPECT_GT(Drivers().size(), before - 6) << "only those close by";
}

TEST_F(TrafficDrive, CarsGoBackToTheirPoolsWhenFarOverturnedOrAtTheLanesEnd) {
    RecyclerManager& pools = Pools(1, 6);
    player_->transform().SetPosition({0, 0, 0});
    TrafficManager& spawner = Spawner(0, 90);
    spawner.numberOfWays = 1;
    spawner.direction = EnumDir::Maju;
    world_.Step();
    ASSERT_EQ(pools.OutCount(), 2) << "entries at 30 and 60 (the player stands on 0, 90 is the last)";
    // The driver's Ref goes null on a return, so the object is kept next to it for the check
    // afterwards.
    Ref<CarAIController> flipped = Drivers().front();
    GameObject* flippedCar = &flipped->gameObject();
    // A quarter turn about the car's length puts it on its side, with its up direction level.
    flipped->transform().SetRotation(Quaternion::Euler(0, 0, 90));
    Seconds(1.6f);
    EXPECT_FALSE(flippedCar->activeSelf()) << "on its side for over a second";
    // There is no camera in this test, so nothing counts as in view and the car goes as soon as it
    // reaches the end.
    Seconds(8);
    EXPECT_EQ(pools.OutCount(), 0) << "the other reached the end of its lane";

    spawner.SpawnAwal();
    ASSERT_GT(pools.OutCount(), 0);
    // The lane ends at 90, so every car on it is now more than 900 m away.
    player_->transform().SetPosition({0, 0, 1000});
    world_.Step();
    EXPECT_EQ(pools.OutCount(), 0) << "more than 350 m from the player";
}

// Where its lane ends with no lane to go on to, a car in the player's view stands short of
// the end instead of vanishing there; it goes once the camera looks away, when the player's
// vehicle comes along behind it, or when the next car comes to stand behind it, so that no
// queue grows there to hold the player up.
TEST_F(TrafficDrive, AtALanesEndInViewACarHoldsBackAndGoesOutOfSightOrForThePlayer) {
    RecyclerManager& pools = Pools(1, 6);
    TrafficManager& spawner = Spawner(0, 90);
    spawner.numberOfWays = 1;
    spawner.direction = EnumDir::Maju;
    GameObject* eye = world_.CreateGameObject("Eye");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    eye->transform().SetPosition({0, 5, 140});
    // The eye is 5 m up and 50 m beyond the lane's end at 90. Looking down by 1 in 10, its line of
    // sight meets the road just there.
    const Quaternion towardTheEnd = Quaternion::LookRotation({0, -0.1f, -1});
    const Quaternion facingBack = Quaternion::Euler(0, 180, 0);  // the player heads the other way
    eye->transform().SetRotation(towardTheEnd);
    player_->transform().SetRotation(facingBack);
    world_.Step();
    struct Case {
        const char* then;
        bool lookAway;
        bool playerFollows;
    };
    // Each case changes one thing and leaves the other as it was, so the car's going can be put
    // down to that alone.
    for (Case c : {Case{"the camera looks away", true, false}, Case{"the player comes along", false, true}}) {
        SCOPED_TRACE(c.then);
        // Both rotations are set again, because the case before may have turned one of them.
        eye->transform().SetRotation(towardTheEnd);
        player_->transform().SetRotation(facingBack);
        if (pools.OutCount() == 0) spawner.SpawnAwal();
        ASSERT_EQ(pools.OutCount(), 2) << "entries at 30 and 60 (the player stands on 0, 90 is the last)";
        Seconds(20);
        ASSERT_EQ(pools.OutCount(), 1) << "the first went as the second came up behind it; that one waits";
        const CarAIController* last = Drivers().front();
        EXPECT_LT(last->GetComponent<Rigidbody>()->velocity().magnitude(), 0.5f);
        // Together with the next check this puts the nose between 86 and 91: at the end of the
        // lane, not somewhere on the way.
        EXPECT_GT(last->transform().position().z + 2.2f, 90.f - 4.f) << "it drove up to the end";
        EXPECT_LT(last->transform().position().z + 2.2f, 90.f + 1.f);
        // From z = 140 the camera now looks toward +z, with the lane's end behind it.
        if (c.lookAway) eye->transform().SetRotation(Quaternion::LookRotation({0, 0, 1}));
        // The player stays at the origin and only turns to face +z, which puts the waiting car
        // ahead of it along the lane.
        if (c.playerFollows) player_->transform().SetRotation(Quaternion::identity());
        Seconds(6);
        EXPECT_EQ(pools.OutCount(), 0);
    }
}

TEST_F(TrafficDrive, CarsGoAcrossAJunctionOntoTheNextRoadAndDriveOn) {
    Pools(1, 30);
    // A T junction at the origin: traffic comes up the stem from the south and turns west or
    // east onto the bar, whose lanes start 10 m from the centre; the stem's ends 10 m short.
    player_->transform().SetPosition({40, 0, -60});
    auto lane = [&](Vector3 from, Vector3 to) {
        TrafficManager& spawner = Spawner(0, 30);
        spawner.numberOfWays = 1;
        spawner.direction = EnumDir::Maju;
        spawner.pathPoint.clear();
        // Makes 11 points. Adding 0.1f ten times gives slightly more than 1, so a plain limit of 1
        // would lose the last point and the lane would end a tenth too early.
        for (float t = 0.f; t <= 1.001f; t += 0.1f) spawner.pathPoint.push_back(from + (to - from) * t + Vector3(0, 0.3f, 0));
    };
    lane({0, 0, -300}, {0, 0, -10});
    lane({-10, 0, 0}, {-300, 0, 0});
    lane({10, 0, 0}, {300, 0, 0});
    world_.Step();
    Ref<CarAIController> first;  // the stem's car nearest the junction
    for (CarAIController* d : Drivers()) {
        const Vector3 p = d->transform().position();
        // The cars of the bar start at least 10 m from the centre, so an x within 1 m picks those
        // on the stem. The greatest z is the one closest to the junction.
        if (std::abs(p.x) < 1.f && (!first || p.z > first->transform().position().z)) first = d;
    }
    ASSERT_TRUE(first);
    // The stem ends at -10, so the car still has at least 20 m to drive before it crosses.
    ASSERT_LT(first->transform().position().z, -30.f);
    float nearestInJunction = 1e9f;
    bool across = false;
    // Runs for 20 s at most and ends early when the car is returned or is well out on the bar.
    for (int step = 0; step < 20 * 60 && first; ++step) {
        world_.Step();
        if (!first) break;
        // Collected over all steps, because it holds only during the crossing and must be false
        // again once the car is on the bar.
        across |= first->movePath->Across();
        const auto drivers = Drivers();
        for (CarAIController* a : drivers)
            for (CarAIController* b : drivers) {
                const Vector3 pa = a->transform().position(), pb = b->transform().position();
                // Measures from centre to centre, as cars in a turn share no lane along which a
                // bumper gap could be taken. Only pairs with one car within 15 m of the origin
                // count.
                if (a != b && pa.magnitude() < 15.f) nearestInJunction = std::min(nearestInJunction, Vector3::Distance(pa, pb));
            }
        if (std::abs(first->transform().position().x) > 60.f) break;
    }
    ASSERT_TRUE(first) << "it went back to its pool on the way";
    EXPECT_TRUE(across);
    const Vector3 p = first->transform().position();
    EXPECT_GT(std::abs(p.x), 60.f) << "it drove on along the bar";
    EXPECT_NEAR(p.z, 0.f, 1.f) << "on the next road's lane";
    EXPECT_FALSE(first->movePath->Across());
    EXPECT_GT(first->GetComponent<Rigidbody>()->velocity().magnitude(), 5.f);
    EXPECT_LT(std::abs(first->transform().up().y - 1.f), 0.05f) << "upright through the turn";
    EXPECT_GT(nearestInJunction, 4.f) << "no car drove into another in the junction";
}

TEST_F(TrafficDrive, WithoutAPlayerASpawnerWarnsOnceAndSpawnsNothing) {
    Pools(1, 4);
    // The fixture has already tagged the bus, so the tag is taken away before the spawner's first
    // step.
    player_->SetTag("Untagged");
    LogCapture log;
    TrafficManager& spawner = Spawner(0, 600);
    Seconds(5);
    EXPECT_EQ(spawner.spawned(), 0);
    // Five seconds are some 300 frames, so a warning repeated on later tries would show in the
    // count.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(TrafficSpeedTest, EachCarGetsTheSpawnersSpeedWithinTwoEitherWayKeptInZeroToThirty) {
    World world;
    auto* spawner = world.CreateGameObject("Jalur")->AddComponent<TrafficManager>();
    auto* driver = world.CreateGameObject("Mobil")->AddComponent<CarAIController>();
    struct Case {
        float base, lo, hi;
    };
    // A base of 17 has room on both sides. 29 would reach 31 and is cut at 30, and 1 would reach
    // -1 and is cut at 0.
    for (Case c : {Case{17.f, 15.f, 19.f}, Case{29.f, 27.f, 30.f}, Case{1.f, 0.f, 3.f}}) {
        spawner->moveSpeed = c.base;
        float least = 1e9f, most = -1e9f;
        // The limits must hold for all 400 draws, as the least and the most are compared. The
        // spread check fails a speed that is merely copied from the spawner.
        for (int i = 0; i < 400; ++i) {
            spawner->CarInitialize(*driver);
            least = std::min(least, driver->moveSpeed);
            most = std::max(most, driver->moveSpeed);
        }
        EXPECT_GE(least, c.lo) << c.base;
        EXPECT_LE(most, c.hi) << c.base;
        EXPECT_GT(most - least, 1.f) << "spread over the range, not one value";
    }
}

}  // namespace
}  // namespace lintas
