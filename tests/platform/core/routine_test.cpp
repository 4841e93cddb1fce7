// Frame routines and delayed calls against the fixed 1/60 s clock.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace lintas {
namespace {

// Drives frame routines and calls by name on one component, and checks the frame in which each
// step happens. Mark stores its text with the current frame count, so an entry such as "b@2" fixes
// both order and timing. A routine runs up to its first wait as soon as it is started, and
// world.Step() then carries it on. The fixture builds a new world, object and component for each
// test, while the type is registered once in the global registry, which calls by name depend on.
struct Blinker : Component {
    std::vector<std::string> events;
    int calls = 0;
    bool ready = false;

    void Mark(const std::string& what) {
        events.push_back(fmt::format("{}@{}", what, Time::frameCount()));
    }
    void Flash() { ++calls; }
    void Update() override {}

    Routine WaitSeconds(float s) {
        Mark("start");
        co_await WaitForSeconds(s);
        Mark("after");
    }
    Routine Frames() {
        Mark("a");
        co_await NextFrame{};
        Mark("b");
        co_await EndOfFrame{};
        Mark("eof");
        co_await NextFrame{};
        Mark("c");
    }
    Routine Inner() {
        Mark("inner");
        co_await NextFrame{};
        Mark("inner-done");
    }
    Routine Outer() {
        // Inner runs as part of this routine, and its end costs no extra frame: "outer" is marked
        // in the same frame as "inner-done".
        co_await Inner();
        Mark("outer");
        co_await WaitUntil([this] { return ready; });
        Mark("ready");
    }
    Routine Forever() {
        for (;;) {
            Mark("tick");
            co_await NextFrame{};
        }
    }
    Routine Failing() {
        // The wait moves the throw out of StartCoroutine and into a later frame step.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

struct RoutineTest : ::testing::Test {
    // Declaration order matters: the world must exist before the object, and the object before its
    // component.
    World world;
    GameObject* go = GameObject::Create("Lamp");
    Blinker* b = go->AddComponent<Blinker>();
    static void SetUpTestSuite() {
        TypeRegistry::Global()
            .Register<Blinker>("Blinker")
            .Operation("Flash", &Blinker::Flash)
            .Routine("Forever", &Blinker::Forever);
    }
};

TEST_F(RoutineTest, WaitForSecondsUsesScaledGameTime) {
    b->StartCoroutine(b->WaitSeconds(0.5f));  // started before frame 1, at time 0
    world.RunFor(1.f);
    // At 1/60 s a frame, 0.5 s takes 30 frames from frame 0.
    EXPECT_EQ(b->events, (std::vector<std::string>{"start@0", "after@30"}));

    b->events.clear();
    Time::SetTimeScale(0.5f);
    b->StartCoroutine(b->WaitSeconds(0.5f));  // 0.5 s of game time is 60 frames now
    // At half speed a frame adds 1/120 s. The wait starts at frame 60 and ends at 120, so 59 steps
    // are one too few.
    for (int i = 0; i < 59; ++i) world.Step();
    EXPECT_EQ(b->events.size(), 1u);
    world.Step();
    EXPECT_EQ(b->events.back(), "after@120");
}

TEST_F(RoutineTest, NextFrameAndEndOfFrame) {
    world.Step();
    b->StartCoroutine(b->Frames());
    world.Step();
    world.Step();
    world.Step();
    // Started after frame 1, so "a" is marked there at once. The end of a frame belongs to the
    // same frame, hence "b" and "eof" share 2.
    EXPECT_EQ(b->events, (std::vector<std::string>{"a@1", "b@2", "eof@2", "c@3"}));
}

TEST_F(RoutineTest, NestedRoutinesAndWaitUntil) {
    b->StartCoroutine(b->Outer());
    world.Step();
    world.Step();
    b->ready = true;
    world.Step();
    EXPECT_EQ(b->events,
              (std::vector<std::string>{"inner@0", "inner-done@1", "outer@1", "ready@3"}));
}

TEST_F(RoutineTest, StopByHandleByNameAndByDeactivation) {
    RoutineHandle h = b->StartCoroutine(b->Forever());
    b->StartCoroutine("named", b->Forever());
    world.Step();
    // Two routines tick once when started and once in the step, making four.
    EXPECT_EQ(b->events.size(), 4u);
    b->StopCoroutine(h);
    world.Step();
    EXPECT_EQ(b->events.size(), 5u);
    b->StopCoroutine("named");
    world.Step();
    EXPECT_EQ(b->events.size(), 5u);

    // Disabling the component keeps its routines; deactivating the object ends them.
    b->StartCoroutine(b->Forever());
    b->SetEnabled(false);
    world.Step();
    // One tick at the start and one while disabled, on top of the five before.
    EXPECT_EQ(b->events.size(), 7u);
    go->SetActive(false);
    go->SetActive(true);
    world.Step();
    EXPECT_EQ(b->events.size(), 7u);

    // By the declared name, and nothing starts on an inactive object.
    b->StartCoroutine("Forever");
    // Starting by name also runs the first tick at once, before any step.
    EXPECT_EQ(b->events.size(), 8u);
    b->StopAllCoroutines();
    go->SetActive(false);
    LogCapture log;
    EXPECT_FALSE(b->StartCoroutine(b->Forever()));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(RoutineTest, DestroyingTheObjectEndsItsRoutines) {
    b->StartCoroutine(b->Forever());
    Object::Destroy(go);
    world.Step();  // it ticks once more in its last frame
    world.Step();
    SUCCEED();  // nothing resumes on the freed component (run under the sanitizers in CI)
}

TEST_F(RoutineTest, AnErrorEndsOnlyThatRoutine) {
    LogCapture log;
    b->StartCoroutine(b->Failing());
    b->StartCoroutine(b->Forever());
    world.Step();
    world.Step();
    EXPECT_TRUE(log.Contains("A frame routine stopped on an error: boom"));
    // The surviving routine ticks at its start and in both steps. The failing one marks nothing.
    EXPECT_EQ(b->events.size(), 3u);
}

TEST_F(RoutineTest, DelayedAndRepeatingCallsByName) {
    b->Invoke("Flash", 0.5f);
    EXPECT_TRUE(b->IsInvoking("Flash"));
    EXPECT_FALSE(b->IsInvoking("Other"));
    // The call is due in frame 30, so after 29 steps it must still be pending.
    for (int i = 0; i < 29; ++i) world.Step();
    EXPECT_EQ(b->calls, 0);
    world.Step();
    EXPECT_EQ(b->calls, 1);
    EXPECT_FALSE(b->IsInvoking());

    b->calls = 0;
    b->InvokeRepeating("Flash", 0.f, 0.25f);
    world.RunFor(1.f);  // at 0.5 (in the next frame), 0.75, 1.0, 1.25 and 1.5
    EXPECT_EQ(b->calls, 5);
    b->SetEnabled(false);  // delayed calls still reach a disabled component
    world.RunFor(0.25f);
    EXPECT_EQ(b->calls, 6);
    b->CancelInvoke("Flash");
    EXPECT_FALSE(b->IsInvoking());
    world.RunFor(1.f);
    EXPECT_EQ(b->calls, 6);

    b->InvokeRepeating("Flash", 0.f, 0.f);  // no period: never scheduled
    EXPECT_FALSE(b->IsInvoking());
    LogCapture log;
    b->Invoke("Missing", 0.f);
    // The warning comes from Invoke itself, since no step has run yet.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    b->Invoke("Forever", 0.f);  // a routine operation starts the routine
    world.Step();
    EXPECT_EQ(b->events.size(), 1u);

    b->Invoke("Flash", 1.f);
    // Removes only the component. The run below then passes the moment when the pending call was
    // due.
    Object::Destroy(b);
    world.Step();
    world.RunFor(2.f);  // cancelled with the component
}

}  // namespace
}  // namespace lintas
