// Assets a scene names are made on the loader's worker before the build when their loader may
// run on any thread; the rest, and procedural ones, are still made on the main thread.
#include <mutex>
#include <set>
#include <thread>

#include "scene_fixture.h"

namespace lintas::testing_scene {
namespace {

// Which thread made each tint; loaders may run on two threads at once.
class MadeOn {
public:
    // The lambda captures this, so the log must outlive every load that may call it; each test
    // waits for its loads to end before the log goes out of scope.
    Assets::Loader<Tint> Loader() {
        return [this](const std::string& name) -> std::shared_ptr<Tint> {
            std::lock_guard lock(mutex_);
            made_.emplace_back(name, std::this_thread::get_id());
            // The name is logged before the outcome is chosen, so a failed attempt counts in
            // made() too. Other names get a new Tint on every call, so a second call for one name
            // would show up as a different pointer.
            return name == "Missing" ? nullptr : std::make_shared<Tint>();
        };
    }
    // Returns a copy made under the lock, so a test can walk the list without holding the mutex.
    std::vector<std::pair<std::string, std::thread::id>> made() {
        std::lock_guard lock(mutex_);
        return made_;
    }

private:
    std::mutex mutex_;
    std::vector<std::pair<std::string, std::thread::id>> made_;
};

using AssetPrefetchTest = SceneTest;

// Red is named three times, across two objects and in both a single field and a list; Blue only
// once, in the list. Four mentions must therefore come down to two loader calls.
const char* kTinted = R"({"objects": [
    {"name": "Bus", "components": [{"class": "Recorder", "fields": {"tint": "Red",
                                                                   "tints": ["Blue", "Red"]}}]},
    {"name": "Truck", "components": [{"class": "Recorder", "fields": {"tint": "Red"}}]}]})";

TEST_F(AssetPrefetchTest, OnlyLoadersForAnyThreadRunOnTheWorkerEachNameOnce) {
    for (LoaderThreads threads : {LoaderThreads::kAny, LoaderThreads::kMainOnly}) {
        SCOPED_TRACE(threads == LoaderThreads::kAny ? "any thread" : "main only");
        // Both passes use the same names, so without a reset the second could be served assets
        // kept from the first and its loader might never run.
        Assets::Reset();
        MadeOn log;
        Assets::RegisterLoader<Tint>(log.Loader(), threads);
        WriteScene("Garage", kTinted);
        Load("Garage", LoadSceneMode::Single);

        std::set<std::string> names;
        for (const auto& [name, thread] : log.made()) {
            EXPECT_TRUE(names.insert(name).second) << name << " made twice";
            // Comparing two truth values checks both directions: a main-only loader must run on
            // this thread, and an any-thread loader must not.
            EXPECT_EQ(thread == std::this_thread::get_id(), threads == LoaderThreads::kMainOnly)
                << name;
        }
        EXPECT_EQ(names, (std::set<std::string>{"Blue", "Red"}));
        Recorder* bus = GameObject::Find("Bus")->GetComponent<Recorder>();
        ASSERT_EQ(bus->tints.size(), 2u);
        // Compares pointers, so an equal but separately made Tint would fail.
        EXPECT_EQ(bus->tints[1], bus->tint);
        EXPECT_EQ(GameObject::Find("Truck")->GetComponent<Recorder>()->tint, bus->tint);
    }
}

TEST_F(AssetPrefetchTest, AProceduralAssetIsStillMadeOnTheMainThread) {
    MadeOn log;
    Assets::RegisterLoader<Tint>(log.Loader(), LoaderThreads::kAny);
    // A default id matches no running thread, so the check below also fails if the factory is
    // never called.
    std::thread::id factoryThread;
    Assets::RegisterProcedural<Tint>("Red", [&factoryThread] {
        factoryThread = std::this_thread::get_id();
        return std::make_shared<Tint>();
    });
    WriteScene("Garage", kTinted);
    Load("Garage", LoadSceneMode::Single);
    EXPECT_EQ(factoryThread, std::this_thread::get_id());
    ASSERT_EQ(log.made().size(), 1u);
    EXPECT_EQ(log.made()[0].first, "Blue");
}

TEST_F(AssetPrefetchTest, AnAssetTheWorkerCouldNotMakeFailsTheLoadAtItsPlace) {
    MadeOn log;
    Assets::RegisterLoader<Tint>(log.Loader(), LoaderThreads::kAny);
    WriteScene("Garage", R"({"objects": [
        {"name": "Bus", "components": [{"class": "Recorder", "fields": {"tints": ["Missing"]}}]}]})");
    // Load() asserts success, so a test that expects failure drives the operation itself.
    AsyncOperation op = SceneManager::LoadSceneAsync("Garage", LoadSceneMode::Additive);
    StepUntilDone(op);
    ASSERT_TRUE(op.failed());
    EXPECT_NE(op.error().find("Garage.scene.json"), std::string::npos) << op.error();
    EXPECT_NE(op.error().find("no asset \"Missing\""), std::string::npos) << op.error();
    EXPECT_EQ(log.made().size(), 1u) << "the miss is remembered, not tried again";
    EXPECT_EQ(GameObject::Find("Bus"), nullptr);
}

}  // namespace
}  // namespace lintas::testing_scene
