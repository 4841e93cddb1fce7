// Broken scene files fail as a whole: one error naming the file and the place, nothing of the
// scene left behind, and the scenes already running go on.
#include "scene_fixture.h"

namespace lintas::testing_scene {
namespace {

using SceneFailureTest = SceneTest;

TEST_F(SceneFailureTest, ABrokenSceneFailsWholeWithOneErrorAndTheRunningSceneGoesOn) {
    WriteScene("Play", R"({"objects": [{"name": "P", "components": [{"class": "Recorder"}]}]})");
    WritePrefab("Lamp", R"({"root": {"name": "Lamp", "components": [{"class": "Recorder"}]}})");
    // Valid JSON, but no class named Glass is registered. The fault only shows when a scene uses
    // this prefab, and the error must then name the prefab's file and not the scene's.
    WritePrefab("BadLamp", R"({"root": {"name": "Lamp", "children": [
        {"name": "Glass", "components": [{"class": "Glass"}]}]}})");
    Load("Play", LoadSceneMode::Single);
    // Taken while only Play is loaded; each case must come back to exactly this number.
    const std::size_t objectsBefore = world_.objectCount();

    // Every case has good objects before the fault, so a partial load would show.
    const std::string good = R"({"name": "Early", "components": [{"class": "Recorder"}]},)";
    // The second field is a part of the message to search for, so a case may give the full file
    // and path or just the telling end.
    struct Case {
        std::string text;  // empty: no file at all
        std::string where;
    };
    // Places are written as JSON pointers with indexes from zero. Early takes index 0, so the
    // faulty object is /objects/1. The cases run from a file that cannot be read or parsed,
    // through unknown classes, fields and wrong value types, to references, assets, event calls
    // and prefabs that do not resolve.
    const Case cases[] = {
        {"", "Broken.scene.json: scene file not found"},
        {"{\"objects\": [" + good + "{\"name\": }]}",
         "Broken.scene.json: not valid JSON at line 1"},
        {R"({"objects": [)" + good + R"({"name": "X", "components": [{"class": "Nope"}]}]})",
         "Broken.scene.json at /objects/1/components/0/class: unknown class \"Nope\""},
        {R"({"objects": [)" + good +
             R"({"name": "X", "components": [{"class": "Recorder", "fields": {"colour": 1}}]}]})",
         "Broken.scene.json at /objects/1/components/0/fields/colour: class \"Recorder\" has no "
         "field \"colour\""},
        {R"({"objects": [)" + good +
             R"({"name": "X", "components": [{"class": "Recorder", "fields": {"count": "many"}}]}]})",
         "Broken.scene.json at /objects/1/components/0/fields/count: expected a whole number"},
        {R"({"objects": [)" + good +
             R"({"name": "X", "components": [{"class": "Recorder", "fields": {"other": {"ref": "Y"}}}]}]})",
         "Broken.scene.json at /objects/1/components/0/fields/other: unresolved reference \"Y\""},
        {R"({"objects": [)" + good +
             R"({"name": "X", "components": [{"class": "Recorder", "fields": {"tint": "Gold"}}]}]})",
         "fields/tint: no asset \"Gold\""},
        {R"({"objects": [)" + good +
             R"({"name": "X", "components": [{"class": "Clicker", "fields": {"onClick": [
                 {"target": {"ref": "Early"}, "component": "Recorder", "method": "Add"}]}}]}]})",
         "fields/onClick: call 0: Add needs an argument"},
        {R"({"objects": [)" + good +
             R"({"name": "X", "components": [{"class": "Clicker", "fields": {"onClick": [
                 {"target": {"ref": "Early"}, "component": "Recorder", "method": "Fly"}]}}]}]})",
         "fields/onClick: call 0: Recorder has no operation 'Fly'"},
        {R"({"objects": [)" + good +
             R"({"prefab": "Lamp", "overrides": [{"path": "", "components": [{"class": "Recorder",
                 "fields": {"peer": {"ref": "Early", "component": "Clicker"}}}]}]}]})",
         "/objects/1/overrides/0/components/0/fields/peer: object \"Early\" has no component"},
        {R"({"objects": [)" + good +
             R"({"name": "X", "children": [{"name": "Bare"}], "components": [{"class": "Recorder",
                 "fields": {"peer": {"ref": "X/Bare"}}}]}]})",
         "fields/peer: 'X/Bare' has no such component"},
        {R"({"objects": [)" + good +
             R"({"name": "X", "components": [{"class": "Recorder", "fields": {
                 "other": {"prefab": "BadLamp"}}}]}]})",
         "BadLamp.prefab.json at /root/children/0/components/0/class: unknown class \"Glass\""},
    };
    for (const Case& c : cases) {
        // Clears the file of the case before, so an empty text really means no file. Removing one
        // that does not exist is no error, which covers the first pass.
        std::filesystem::remove(folder_ / "Broken.scene.json");
        if (!c.text.empty()) WriteScene("Broken", c.text);
        Events().clear();
        // A new capture for each case, opened before the load starts, so the count below is for
        // this load alone.
        LogCapture capture;
        // A single load is the stricter choice: had it succeeded it would have replaced Play, so a
        // failing one must not have dropped the old scene early.
        AsyncOperation op = SceneManager::LoadSceneAsync("Broken", LoadSceneMode::Single);
        StepUntilDone(op);
        world_.Step();  // the dormant remains go at the end of a frame

        EXPECT_TRUE(op.failed()) << c.text;
        EXPECT_NE(op.error().find(c.where), std::string::npos) << op.error();
        // Searching backwards from position 0 can only match at the start, so this tests that the
        // message begins with the scene's name.
        EXPECT_EQ(op.error().rfind("Scene \"Broken\" failed to load: ", 0), 0u) << op.error();
        // A failed operation is done without reaching 1, so code that waits for a load has to ask
        // isDone() and not compare the progress.
        EXPECT_LT(op.progress(), 1.f);
        EXPECT_EQ(capture.Count(LogLevel::Error), 1) << c.text;
        EXPECT_EQ(capture.Count(LogLevel::Warning), 0) << c.text;
        EXPECT_TRUE(Events().empty()) << "nothing of a failed scene may run: " << c.text;
        EXPECT_FALSE(SceneManager::GetSceneByName("Broken").IsValid()) << c.text;
        EXPECT_TRUE(SceneManager::GetSceneByName("Play").isLoaded()) << c.text;
        // A leftover Early or any half-built object would push the number above the baseline, and
        // leaks would add up from case to case.
        EXPECT_EQ(world_.objectCount(), objectsBefore) << c.text;
    }
}

TEST_F(SceneFailureTest, AnImmediateLoadOfAMissingSceneFailsAtOnce) {
    LogCapture capture;
    // No frame is stepped before the checks: a missing file is already known when the call
    // returns, whereas a load that can succeed takes effect at the next frame.
    AsyncOperation op = SceneManager::LoadScene("Nowhere");
    EXPECT_TRUE(op.isDone());
    EXPECT_TRUE(op.failed());
    // Compared whole, unlike the cases above, which pins the layout: scene name, then file name,
    // then reason.
    EXPECT_EQ(op.error(),
              "Scene \"Nowhere\" failed to load: Nowhere.scene.json: scene file not found in the "
              "scene folders");
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    world_.Step();
    // Checked after a frame, so a scene entry queued by the failed load would have had its chance
    // to appear.
    EXPECT_EQ(SceneManager::sceneCount(), 0);
}

}  // namespace
}  // namespace lintas::testing_scene
