// Shared fixture for scene loading tests: a world with its scene runtime, a temporary scene
// folder, and small component classes that record their lifecycle and hold every kind of
// field a scene file can set.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/scene/asset_field.h"
#include "platform/scene/event_binding.h"
#include "platform/scene/prefab_library.h"
#include "platform/scene/scene_folders.h"
#include "platform/scene/scene_manager.h"

namespace lintas::testing_scene {

inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

struct Tint {
    float r = 1.f;
};

class Recorder : public Component {
public:
    int count = 0;
    float speed = 0.f;
    std::string label;
    Ref<GameObject> other;
    Ref<Recorder> peer;
    std::vector<Ref<GameObject>> list;
    std::shared_ptr<Tint> tint;
    std::vector<std::shared_ptr<Tint>> tints;

    void Awake() override { Events().push_back("Awake " + name()); }
    void OnEnable() override { Events().push_back("OnEnable " + name()); }
    void Start() override { Events().push_back("Start " + name()); }
    void Update() override {
        if (updated_) return;
        updated_ = true;
        Events().push_back("Update " + name());
    }
    void OnDestroy() override { Events().push_back("OnDestroy " + name()); }

    void Hit() { Events().push_back("Hit " + name()); }
    void Say(std::string text) { Events().push_back("Say " + text); }
    void Add(int n) { count += n; }
    void Point(GameObject* target) { other = target; }

private:
    bool updated_ = false;
};

class Clicker : public Component {
public:
    EventBinding onClick;
};

inline void RegisterTestTypes() {
    TypeRegistry& r = TypeRegistry::Global();
    RegisterCoreTypes(r);
    r.Register<Recorder>("Recorder")
        .Field("count", &Recorder::count)
        .Field("speed", &Recorder::speed)
        .Field("label", &Recorder::label)
        .Field("other", &Recorder::other)
        .Field("peer", &Recorder::peer)
        .Field("list", &Recorder::list)
        .Field("tint", &Recorder::tint)
        .Field("tints", &Recorder::tints)
        .Operation("Hit", &Recorder::Hit)
        .Operation("Say", &Recorder::Say)
        .Operation("Add", &Recorder::Add)
        .Operation("Point", &Recorder::Point);
    r.Register<Clicker>("Clicker").Field("onClick", &Clicker::onClick);
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        Events().clear();
        Assets::Reset();
        PrefabLibrary::Reset();
        // The process id keeps apart two runs of one test at once (two worktrees' suites).
        folder_ = std::filesystem::path(::testing::TempDir()) /
                  ("scenes-" + std::to_string(::getpid()) + "-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        SceneFolders::SetSearchPath({folder_});
        Log::SetEcho(false);
    }

    void TearDown() override {
        Assets::Reset();
        PrefabLibrary::Reset();
        std::filesystem::remove_all(folder_);
    }

    void WriteScene(const std::string& name, const std::string& text) {
        std::ofstream(folder_ / (name + ".scene.json")) << text;
    }
    void WritePrefab(const std::string& name, const std::string& text) {
        std::ofstream(folder_ / (name + ".prefab.json")) << text;
    }

    // Frames until the operation is done. Reads run on a worker, so frames wait a little for
    // it rather than spinning; only the outcome is checked, never how long it took.
    void StepUntilDone(const AsyncOperation& op, int limit = 100000) {
        for (int frames = 0; !op.isDone() && frames < limit; ++frames) {
            world_.Step();
            if (!op.isDone()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_TRUE(op.isDone()) << "still loading after " << limit << " frames";
    }

    // Loads and integrates a scene, then runs one more frame so Start and Update have run.
    void Load(const std::string& name, LoadSceneMode mode = LoadSceneMode::Additive) {
        AsyncOperation op = SceneManager::LoadSceneAsync(name, mode);
        StepUntilDone(op);
        ASSERT_FALSE(op.failed()) << op.error();
    }

    static std::vector<std::string> EventsStartingWith(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& e : Events())
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }

    World world_;
    SceneRuntime runtime_{world_};
    std::filesystem::path folder_;
};

}  // namespace lintas::testing_scene
