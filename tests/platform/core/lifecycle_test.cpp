// The lifecycle order as tables of events: creation, the first frames, activation of an
// inactive tree, components added and objects destroyed in the middle of a pass.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "recorder.h"

namespace lintas {
namespace {

using test::Events;
using test::Recorder;
using List = std::vector<std::string>;

TEST(Lifecycle, FirstFramesRunStartOnceThenFixedAndFrameHooks) {
    Events ev;  // outlives the world, whose teardown still reports OnDestroy
    World world;
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>(ev, "a");
    EXPECT_EQ(ev.Take(), (List{"a:Awake", "a:OnEnable"}));
    world.Step();  // 1/60 s: no fixed step yet
    EXPECT_EQ(ev.Take(), (List{"a:Start", "a:Update", "a:LateUpdate"}));
    world.Step();  // 2/60 s: one 0.02 s step is due
    EXPECT_EQ(ev.Take(), (List{"a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST(Lifecycle, FixedStepsFollowTheAccumulatorAndAreCapped) {
    Events ev;  // outlives the world, whose teardown still reports OnDestroy
    World world;
    GameObject::Create("A")->AddComponent<Recorder>(ev, "a");
    auto fixedCount = [&] {
        auto list = ev.Take();
        return std::count(list.begin(), list.end(), "a:FixedUpdate");
    };
    ev.Take();
    for (int i = 0; i < 60; ++i) world.Step();
    EXPECT_EQ(fixedCount(), 50);  // one second of 0.02 s steps
    world.Step(1.f);              // a long stall runs at most 0.1 s of physics
    EXPECT_EQ(fixedCount(), 5);
    world.Step(0.f);
    EXPECT_EQ(fixedCount(), 0);
}

TEST(Lifecycle, ActivatingAnInactiveTreeAwakensParentsFirstAndOnlyOnce) {
    Events ev;  // outlives the world, whose teardown still reports OnDestroy
    World world;
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C");
    GameObject* off = GameObject::Create("Off");
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    child->transform().SetParent(&parent->transform());
    off->transform().SetParent(&child->transform());
    off->SetActive(false);
    elsewhere->SetActive(false);
    parent->SetActive(false);
    parent->AddComponent<Recorder>(ev, "p");
    child->AddComponent<Recorder>(ev, "c");
    off->AddComponent<Recorder>(ev, "off");
    EXPECT_TRUE(ev.Take().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    parent->SetActive(true);
    EXPECT_EQ(ev.Take(), (List{"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(ev.Take(), (List{"p:OnDisable", "c:OnDisable"}));
    parent->SetActive(true);
    EXPECT_EQ(ev.Take(), (List{"p:OnEnable", "c:OnEnable"}));
    world.Step();
    EXPECT_EQ(ev.Take(),
              (List{"p:Start", "c:Start", "p:Update", "c:Update", "p:LateUpdate", "c:LateUpdate"}));
    // Moving a child under an inactive parent deactivates it.
    child->transform().SetParent(&elsewhere->transform());
    EXPECT_EQ(ev.Take(), (List{"c:OnDisable"}));
}

TEST(Lifecycle, ComponentAddedDuringUpdateAwakensAtOnceAndStartsBeforeItsFirstUpdate) {
    Events ev;  // outlives the world, whose teardown still reports OnDestroy
    World world;
    ev.recordFixed = false;
    GameObject* go = GameObject::Create("A");
    auto* a = go->AddComponent<Recorder>(ev, "a");
    world.Step();
    ev.Take();
    a->onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        self.gameObject().AddComponent<Recorder>(ev, "b");
    };
    world.Step();
    EXPECT_EQ(ev.Take(), (List{"a:Update", "b:Awake", "b:OnEnable", "a:LateUpdate"}));
    world.Step();
    EXPECT_EQ(ev.Take(), (List{"b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

TEST(Lifecycle, DestroyDuringAPassWaitsForTheEndOfTheFrame) {
    Events ev;  // outlives the world, whose teardown still reports OnDestroy
    World world;
    ev.recordFixed = false;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* bChild = GameObject::Create("BChild");
    bChild->transform().SetParent(&b->transform());
    auto* ra = a->AddComponent<Recorder>(ev, "a");
    b->AddComponent<Recorder>(ev, "b");
    bChild->AddComponent<Recorder>(ev, "bc");
    world.Step();
    ev.Take();
    Ref<GameObject> bRef(b);
    Ref<Recorder> childRecorder(bChild->GetComponent<Recorder>());
    ra->onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        Object::Destroy(b);
        EXPECT_TRUE(bRef);  // still there for the rest of the frame
        EXPECT_TRUE(b->destroyQueued());
    };
    world.Step();
    EXPECT_EQ(ev.Take(), (List{"a:Update", "b:Update", "bc:Update", "a:LateUpdate", "b:LateUpdate",
                               "bc:LateUpdate", "b:OnDisable", "bc:OnDisable", "b:OnDestroy",
                               "bc:OnDestroy"}));
    EXPECT_FALSE(bRef);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(bRef.get(), nullptr);
    EXPECT_EQ(world.objectCount(), 1u);
    world.Step();
    EXPECT_EQ(ev.Take(), (List{"a:Update", "a:LateUpdate"}));
}

TEST(Lifecycle, DelayedDestroyAndComponentDestroy) {
    Events ev;  // outlives the world, whose teardown still reports OnDestroy
    World world;
    ev.recordFixed = false;
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>(ev, "a");
    Ref<GameObject> ref(go);
    Object::Destroy(go, 0.5f);
    for (int i = 0; i < 29; ++i) world.Step();
    EXPECT_TRUE(ref);
    world.Step();  // 30/60 s
    EXPECT_FALSE(ref);

    GameObject* keep = GameObject::Create("Keep");
    r = keep->AddComponent<Recorder>(ev, "k");
    Ref<Recorder> rr(r);
    world.Step();
    ev.Take();
    Object::Destroy(r);
    Object::Destroy(&keep->transform());  // refused: an object always has its Transform
    world.Step();
    EXPECT_EQ(ev.Take(), (List{"k:Update", "k:LateUpdate", "k:OnDisable", "k:OnDestroy"}));
    EXPECT_FALSE(rr);
    EXPECT_EQ(keep->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(keep->GetComponent<Transform>(), nullptr);
}

TEST(Lifecycle, DisabledComponentsSkipHooksAndStartWaitsForEnable) {
    Events ev;  // outlives the world, whose teardown still reports OnDestroy
    World world;
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>(ev, "a");
    r->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(ev.Take(), (List{"a:Awake"}));  // Awake runs even when disabled
    world.Step();
    EXPECT_TRUE(ev.Take().empty());
    r->SetEnabled(true);
    EXPECT_EQ(ev.Take(), (List{"a:OnEnable"}));
    world.Step();
    EXPECT_EQ(ev.Take(), (List{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
    ev.recordFixed = false;
    r->SetEnabled(false);
    r->SetEnabled(true);
    world.Step();
    EXPECT_EQ(ev.Take(), (List{"a:OnDisable", "a:OnEnable", "a:Update", "a:LateUpdate"}));
}

// Components without an Update are never put in the update list.
struct Quiet : Component {};
struct Loud : Component {
    int updates = 0;
    void Update() override { ++updates; }
};
struct LouderChild : Loud {};

TEST(Lifecycle, HookDetectionFollowsOverrides) {
    EXPECT_EQ(TypeOf<Quiet>().hooks, 0u);
    EXPECT_EQ(TypeOf<Loud>().hooks, static_cast<std::uint32_t>(kHookUpdate));
    EXPECT_EQ(TypeOf<LouderChild>().hooks, static_cast<std::uint32_t>(kHookUpdate));
    World world;
    auto* l = GameObject::Create()->AddComponent<LouderChild>();
    world.Step();
    world.Step();
    EXPECT_EQ(l->updates, 2);
}

TEST(Lifecycle, DormantSceneAwakensOnIntegration) {
    Events ev;  // outlives the world, whose teardown still reports OnDestroy
    World world;
    ev.recordFixed = false;
    Scene& loading = world.CreateScene("Terrain2", true);
    GameObject* go = GameObject::Create("Road", &loading);
    go->SetTag("Teleport");
    go->AddComponent<Recorder>(ev, "r");
    world.Step();
    EXPECT_TRUE(ev.Take().empty());
    EXPECT_EQ(GameObject::FindWithTag("Teleport"), nullptr);
    EXPECT_EQ(GameObject::Find("Road"), nullptr);
    world.IntegrateScene(loading);
    EXPECT_EQ(ev.Take(), (List{"r:Awake", "r:OnEnable"}));
    EXPECT_EQ(GameObject::FindWithTag("Teleport"), go);
    world.Step();
    EXPECT_EQ(ev.Take(), (List{"r:Start", "r:Update", "r:LateUpdate"}));

    Ref<GameObject> ref(go);
    world.UnloadScene(loading);
    EXPECT_TRUE(world.scenes().empty());
    EXPECT_FALSE(loading.isLoaded());
    world.Step();  // its objects still run this frame, then go with the scene
    EXPECT_EQ(ev.Take(), (List{"r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}));
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, ScenesKeepLoadOrderAndObjectsKnowTheirScene) {
    World world;
    Scene& menu = world.CreateScene("Menu");
    Scene& play = world.CreateScene("Play");
    EXPECT_EQ(world.activeScene(), &menu);
    GameObject* a = GameObject::Create("A");
    EXPECT_EQ(a->scene(), &menu);
    GameObject* b = GameObject::Create("B", &play);
    GameObject* c = GameObject::Create("C", &play);
    c->transform().SetParent(&b->transform());
    EXPECT_EQ(play.rootGameObjects(), (std::vector<GameObject*>{b}));
    world.MoveGameObjectToScene(*b, menu);
    EXPECT_EQ(c->scene(), &menu);
    EXPECT_EQ(menu.rootGameObjects(), (std::vector<GameObject*>{a, b}));
    a->transform().SetParent(&c->transform());  // parenting across the tree moves it too
    EXPECT_EQ(menu.rootGameObjects(), (std::vector<GameObject*>{b}));
    ASSERT_EQ(world.scenes().size(), 2u);
    EXPECT_EQ(world.scenes()[1]->name(), "Play");
    EXPECT_EQ(world.FindScene("Play"), &play);
}

}  // namespace
}  // namespace lintas

namespace lintas {
namespace {

// Records its hooks into the same list as the components, with the time it sees.
struct LoopProbe : EngineSystem {
    test::Events* ev = nullptr;
    int order_ = 0;
    std::string label = "sys";
    int order() const override { return order_; }
    void FrameBegin() override { ev->Add(label + ":FrameBegin"); }
    void FixedStep() override {
        ev->Add(fmt::format("{}:FixedStep dt={:.2f}", label, Time::deltaTime()));
    }
    void LateUpdate() override { ev->Add(label + ":LateUpdate"); }
    void Render() override { ev->Add(label + ":Render"); }
    void FrameEnd() override { ev->Add(label + ":FrameEnd"); }
};

TEST(Loop, SystemsJoinTheFrameAtTheirSlots) {
    test::Events ev;
    World world;
    LoopProbe late, early;
    late.ev = early.ev = &ev;
    late.order_ = 10;
    early.label = "early";
    world.AddSystem(late);
    world.AddSystem(early);
    GameObject::Create("A")->AddComponent<test::Recorder>(ev, "a");
    world.Step();
    ev.Take();
    world.Step();
    EXPECT_EQ(ev.Take(), (std::vector<std::string>{
                             "early:FrameBegin", "sys:FrameBegin", "a:FixedUpdate",
                             "early:FixedStep dt=0.02", "sys:FixedStep dt=0.02", "a:Update",
                             "a:LateUpdate", "early:LateUpdate", "sys:LateUpdate", "early:Render",
                             "sys:Render", "early:FrameEnd", "sys:FrameEnd"}));
    world.RemoveSystem(early);
    world.Step();
    EXPECT_EQ(ev.Take().front(), "sys:FrameBegin");
}

TEST(Loop, ClockFollowsTheFixedHeadlessFrameAndScale) {
    World world;
    for (int i = 0; i < 60; ++i) world.Step();
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_FLOAT_EQ(Time::time(), 1.f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.f / 60.f);
    EXPECT_NEAR(Time::fixedTime(), 1.f, 1e-5f);  // 50 steps of 0.02 s kept pace
    Time::SetTimeScale(0.f);                     // paused: game time stops, real time runs
    world.Step();
    EXPECT_FLOAT_EQ(Time::time(), 1.f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.f / 60.f);
    EXPECT_GT(Time::unscaledTime(), 1.f);

    World other;  // the newest world is current, a scope can pick another
    EXPECT_EQ(Time::frameCount(), 0);
    {
        WorldScope scope(world);
        EXPECT_EQ(Time::frameCount(), 61);
    }
    EXPECT_EQ(&World::Current(), &other);
}

}  // namespace
}  // namespace lintas
