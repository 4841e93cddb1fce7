// Scene loads end to end: lifecycle order, progress, single and additive loads, unloads.
#include <optional>

#include "scene_fixture.h"

namespace lintas::testing_scene {
namespace {

const char* kTwoRecorders = R"({"objects": [
    {"name": "A", "tag": "Boss", "components": [{"class": "Recorder"}],
     "children": [{"name": "A1", "components": [{"class": "Recorder"}]}]},
    {"name": "B", "components": [{"class": "Recorder"}]},
    {"name": "Off", "active": false, "components": [{"class": "Recorder"}]}]})";

using SceneManagerTest = SceneTest;

TEST_F(SceneManagerTest, ObjectsWakeTogetherInFileOrderAndStartBeforeTheirFirstUpdate) {
    WriteScene("Level", kTwoRecorders);
    runtime_.SetSliceBudget(std::chrono::microseconds(0));  // one object a frame
    AsyncOperation op = SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive);
    while (!op.isDone()) {
        // Half-built scenes stay dormant: nothing awake, nothing found.
        EXPECT_TRUE(Events().empty());
        EXPECT_EQ(GameObject::FindWithTag("Boss"), nullptr);
        EXPECT_FALSE(SceneManager::GetSceneByName("Level").isLoaded());
        world_.Step();
        if (!op.isDone()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_TRUE(SceneManager::GetSceneByName("Level").isLoaded());
    EXPECT_NE(GameObject::FindWithTag("Boss"), nullptr);
    // The scene joins at frame begin: all wake in file order, then all start, then the frame's
    // updates run. The inactive object sleeps on.
    std::vector<std::string> frame = {"Awake A", "OnEnable A", "Awake A1",  "OnEnable A1",
                                      "Awake B", "OnEnable B", "Start A",   "Start A1",
                                      "Start B", "Update A",   "Update A1", "Update B"};
    EXPECT_EQ(Events(), frame);
}

TEST_F(SceneManagerTest, ProgressRisesToOneAndDoneComesWithIt) {
    WriteScene("Level", kTwoRecorders);
    runtime_.SetSliceBudget(std::chrono::microseconds(0));
    AsyncOperation op = SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive);
    EXPECT_FALSE(op.isDone());
    EXPECT_FLOAT_EQ(op.progress(), 0.f);
    float last = 0.f;
    int risingFrames = 0;
    while (!op.isDone()) {
        world_.Step();
        if (!op.isDone()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        EXPECT_GE(op.progress(), last);
        EXPECT_LE(op.progress(), 1.f);
        if (op.progress() > last) ++risingFrames;
        EXPECT_EQ(op.isDone(), op.progress() == 1.f);
        last = op.progress();
    }
    EXPECT_GE(risingFrames, 4);  // four objects, one a frame: the bar moves in steps
    EXPECT_FALSE(op.failed());
}

// Counted in build steps, a load takes the same frames however fast the machine reads and
// builds: four objects are nine steps (made, fields set, names), three a frame, and the
// integration gets a frame of its own; a second load waits for a frame of its own too.
TEST_F(SceneManagerTest, StepsPerFrameSliceALoadIntoTheSameFramesOnAnyMachine) {
    WriteScene("Level", kTwoRecorders);
    WriteScene("Other", R"({"objects": [{"name": "C"}]})");
    runtime_.SetStepsPerFrame(3);
    AsyncOperation level = SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive);
    AsyncOperation other = SceneManager::LoadSceneAsync("Other", LoadSceneMode::Additive);
    std::vector<bool> levelDone, otherDone;
    for (int frame = 0; frame < 6; ++frame) {
        world_.Step();
        levelDone.push_back(level.isDone());
        otherDone.push_back(other.isDone());
    }
    EXPECT_EQ(levelDone, (std::vector<bool>{false, false, false, true, true, true}));
    EXPECT_EQ(otherDone, (std::vector<bool>{false, false, false, false, false, true}));
    EXPECT_TRUE(SceneManager::GetSceneByName("Other").isLoaded());
}

TEST_F(SceneManagerTest, RaisedSliceBudgetsHoldWhileTheyLiveInAnyOrder) {
    using std::chrono::microseconds;
    runtime_.SetSliceBudget(microseconds(0));
    auto first = std::make_unique<SliceBudgetRaise>(
        SceneRuntime::RaiseSliceBudget(world_, SceneRuntime::kCoveredSliceBudget));
    {
        SliceBudgetRaise smaller = SceneRuntime::RaiseSliceBudget(world_, microseconds(3000));
        EXPECT_EQ(runtime_.sliceBudget(), SceneRuntime::kCoveredSliceBudget) << "largest wins";
        first.reset();
        EXPECT_EQ(runtime_.sliceBudget(), microseconds(3000)) << "the first ended first";
    }
    EXPECT_EQ(runtime_.sliceBudget(), microseconds(0));

    // A raise may outlive its runtime, and a world without one raises nothing.
    std::optional<SliceBudgetRaise> outliving;
    {
        World other;
        SceneRuntime otherRuntime(other);
        outliving.emplace(SceneRuntime::RaiseSliceBudget(other, microseconds(5000)));
        EXPECT_EQ(otherRuntime.sliceBudget(), microseconds(5000));
        EXPECT_EQ(runtime_.sliceBudget(), microseconds(0));
    }
    outliving.reset();
    World bare;
    SliceBudgetRaise nothing = SceneRuntime::RaiseSliceBudget(bare, microseconds(5000));
}

// The build takes the whole raised slice; integration (every Awake, then the physics step
// that places the colliders) comes in the next frame, not in what the build left.
TEST_F(SceneManagerTest, ARaisedBudgetBuildsTheSceneInOneFrameAndIntegratesItInTheNext) {
    WriteScene("Level", kTwoRecorders);
    runtime_.SetSliceBudget(std::chrono::microseconds(0));
    std::vector<bool> doneAfterMovingFrames;
    {
        SliceBudgetRaise raise = SceneRuntime::RaiseSliceBudget(world_, std::chrono::hours(1));
        AsyncOperation op = SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive);
        while (!op.isDone()) {
            const float before = op.progress();
            world_.Step();
            if (op.progress() != before) doneAfterMovingFrames.push_back(op.isDone());
            if (!op.isDone()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    EXPECT_EQ(doneAfterMovingFrames, (std::vector<bool>{false, true}));
}

TEST_F(SceneManagerTest, FinishingLoadsEachFrameMakesEveryLoadTakeOneFrame) {
    WriteScene("Level", kTwoRecorders);
    WriteScene("Other", R"({"objects": [{"name": "O", "components": [{"class": "Recorder"}]}]})");
    runtime_.SetSliceBudget(std::chrono::microseconds(0));  // would be one object a frame
    runtime_.SetFinishLoadsEachFrame(true);
    AsyncOperation level = SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive);
    AsyncOperation other = SceneManager::LoadSceneAsync("Other", LoadSceneMode::Additive);
    world_.Step();  // no sleeping: the frame waits for the worker
    EXPECT_TRUE(level.isDone());
    EXPECT_TRUE(other.isDone());
    EXPECT_TRUE(SceneManager::GetSceneByName("Other").isLoaded());
}

// The start scene's load: read on the worker, then whole in one frame whatever the budget,
// while a load asked for after it still goes slice by slice.
TEST_F(SceneManagerTest, ALoadByTheNextFrameIsWholeInOneFrameAndLeavesLaterLoadsSliced) {
    std::string big = R"({"objects": [)";
    for (int i = 0; i < 40; ++i) big += std::string(i ? "," : "") + R"({"name": "n"})";
    WriteScene("Start", big + "]}");
    WriteScene("Later", kTwoRecorders);
    runtime_.SetSliceBudget(std::chrono::microseconds(0));  // would be one object a frame
    AsyncOperation start = runtime_.LoadByNextFrame("Start", LoadSceneMode::Single);
    AsyncOperation later = SceneManager::LoadSceneAsync("Later", LoadSceneMode::Additive);
    world_.Step();  // no sleeping: the frame waits for the worker's read
    EXPECT_TRUE(start.isDone());
    EXPECT_TRUE(SceneManager::GetSceneByName("Start").isLoaded());
    EXPECT_FALSE(later.isDone()) << "the load after it keeps its slices";
}

// What was read ahead is what loads, even when the file changed since; a single load drops
// the reads nobody took, so a later load reads afresh. The worker reads in the order asked,
// so a load asked after a prefetch being done means the prefetch's read is done too.
TEST_F(SceneManagerTest, APrefetchedReadIsTakenByTheNextLoadAndDroppedByASingleLoad) {
    const auto objectName = [](const char* scene) {
        Scene* loaded = SceneManager::GetSceneByName(scene).get();
        return loaded ? loaded->rootGameObjects().front()->name() : std::string("(none)");
    };
    WriteScene("Road", R"({"objects": [{"name": "read ahead"}]})");
    WriteScene("Menu", R"({"objects": [{"name": "m"}]})");
    runtime_.SetFinishLoadsEachFrame(true);

    SceneRuntime::Prefetch(world_, "Road");
    SceneManager::LoadSceneAsync("Menu", LoadSceneMode::Additive);
    world_.Step();
    WriteScene("Road", R"({"objects": [{"name": "written later"}]})");
    SceneManager::LoadSceneAsync("Road", LoadSceneMode::Additive);
    world_.Step();
    EXPECT_EQ(objectName("Road"), "read ahead");

    SceneRuntime::Prefetch(world_, "Road");
    SceneManager::LoadSceneAsync("Menu", LoadSceneMode::Single);
    world_.Step();
    ASSERT_EQ(objectName("Road"), "(none)");
    WriteScene("Road", R"({"objects": [{"name": "newest"}]})");
    SceneManager::LoadSceneAsync("Road", LoadSceneMode::Additive);
    world_.Step();
    EXPECT_EQ(objectName("Road"), "newest");
}

TEST_F(SceneManagerTest, SingleLoadReplacesEveryLoadedSceneAdditiveKeepsThem) {
    WriteScene("Menu", R"({"objects": [{"name": "M", "components": [{"class": "Recorder"}]}]})");
    WriteScene("Play", R"({"objects": [{"name": "P", "components": [{"class": "Recorder"}]}]})");
    WriteScene("Terrain2",
               R"({"objects": [{"name": "T", "components": [{"class": "Recorder"}]}]})");

    Load("Menu", LoadSceneMode::Single);
    Load("Play", LoadSceneMode::Single);
    EXPECT_FALSE(SceneManager::GetSceneByName("Menu").isLoaded());
    EXPECT_EQ(EventsStartingWith("OnDestroy"), std::vector<std::string>{"OnDestroy M"});
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Play");

    Load("Terrain2", LoadSceneMode::Additive);
    std::vector<std::string> names;
    for (const SceneHandle& scene : SceneManager::loadedScenes()) names.push_back(scene.name());
    EXPECT_EQ(names, (std::vector<std::string>{"Play", "Terrain2"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Play");
    EXPECT_EQ(SceneManager::SceneOf(GameObject::Find("T")).name(), "Terrain2");

    Load("Menu", LoadSceneMode::Single);
    names.clear();
    for (const SceneHandle& scene : SceneManager::loadedScenes()) names.push_back(scene.name());
    EXPECT_EQ(names, std::vector<std::string>{"Menu"});
    EXPECT_EQ(GameObject::Find("T"), nullptr);
    EXPECT_EQ(GameObject::Find("P"), nullptr);
}

TEST_F(SceneManagerTest, LoadSceneTakesEffectAtTheNextFrame) {
    WriteScene("Menu", R"({"objects": [{"name": "M", "components": [{"class": "Recorder"}]}]})");
    AsyncOperation op = SceneManager::LoadScene("Menu");
    EXPECT_FALSE(op.isDone());
    EXPECT_TRUE(Events().empty());
    world_.Step();
    EXPECT_TRUE(op.isDone());
    EXPECT_TRUE(SceneManager::GetSceneByName("Menu").isLoaded());
    EXPECT_EQ(EventsStartingWith("Start"), std::vector<std::string>{"Start M"});
}

TEST_F(SceneManagerTest, UnloadDestroysTheSceneAndLeavesTheOthers) {
    WriteScene("Play", R"({"objects": [{"name": "P", "components": [{"class": "Recorder"}]}]})");
    WriteScene("Terrain2",
               R"({"objects": [{"name": "T", "components": [{"class": "Recorder"}]}]})");
    Load("Play", LoadSceneMode::Single);
    Load("Terrain2");

    AsyncOperation unload = SceneManager::UnloadSceneAsync("Terrain2");
    StepUntilDone(unload);
    EXPECT_FALSE(unload.failed());
    EXPECT_FLOAT_EQ(unload.progress(), 1.f);
    EXPECT_FALSE(SceneManager::GetSceneByName("Terrain2").isLoaded());
    EXPECT_FALSE(SceneManager::GetSceneByName("Terrain2").IsValid());
    EXPECT_TRUE(SceneManager::GetSceneByName("Play").isLoaded());
    EXPECT_EQ(EventsStartingWith("OnDestroy"), std::vector<std::string>{"OnDestroy T"});

    LogCapture capture;
    AsyncOperation again = SceneManager::UnloadSceneAsync("Terrain2");
    StepUntilDone(again);
    EXPECT_TRUE(again.failed());
    EXPECT_TRUE(capture.Contains("Scene \"Terrain2\" cannot be unloaded: it is not loaded"));
}

TEST_F(SceneManagerTest, LoadsFinishInTheOrderTheyWereAsked) {
    std::string big = R"({"objects": [)";
    for (int i = 0; i < 40; ++i) big += std::string(i ? "," : "") + R"({"name": "n"})";
    WriteScene("Big", big + "]}");
    WriteScene("Small", R"({"objects": [{"name": "s"}]})");
    runtime_.SetSliceBudget(std::chrono::microseconds(0));
    AsyncOperation first = SceneManager::LoadSceneAsync("Big", LoadSceneMode::Additive);
    AsyncOperation second = SceneManager::LoadSceneAsync("Small", LoadSceneMode::Additive);
    while (!second.isDone()) {
        world_.Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (second.isDone()) {
            EXPECT_TRUE(first.isDone());
        }
    }
    std::vector<std::string> names;
    for (const SceneHandle& scene : SceneManager::loadedScenes()) names.push_back(scene.name());
    EXPECT_EQ(names, (std::vector<std::string>{"Big", "Small"}));
}

}  // namespace
}  // namespace lintas::testing_scene
