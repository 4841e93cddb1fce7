// libFuzzer target: any bytes through the scene reader, the plan builder and the main-thread
// builder into a real world. The same bytes also serve as the prefab "P", so instances,
// overrides, cycles and templates get exercised too. Every failure must come out as a
// LoadFailure; a crash, a leak or an uncaught exception is a bug.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/scene/event_binding.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/scene_plan.h"
#include "platform/scene/scene_reader.h"

using namespace lintas;

namespace {

class Probe : public Component {
public:
    int count = 0;
    std::string label;
    Ref<GameObject> other;
    std::vector<Ref<Probe>> peers;
    EventBinding onClick;
    void Poke(int n) { count += n; }
};

void RegisterOnce() {
    static bool done = [] {
        Log::SetEcho(false);
        Log::SetKeptLines(0);
        TypeRegistry& r = TypeRegistry::Global();
        RegisterCoreTypes(r);
        r.Register<Probe>("Probe")
            .Field("count", &Probe::count)
            .Field("label", &Probe::label)
            .Field("other", &Probe::other)
            .Field("peers", &Probe::peers)
            .Field("onClick", &Probe::onClick)
            .Operation("Poke", &Probe::Poke);
        return true;
    }();
    (void)done;
}

void Build(const ScenePlan& plan) {
    World world;
    Scene& scene = world.CreateScene("Fuzz", /*loadLater=*/true);
    TemplateSource noTemplates = [](const std::string& name) -> GameObject* {
        throw LoadFailure{LoadError{name, "", "no templates while fuzzing"}};
    };
    SceneBuilder builder(std::make_shared<const ScenePlan>(plan), world, scene, noTemplates);
    builder.Finish();
    if (builder.failed()) return;
    world.IntegrateScene(scene);
    world.Step();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RegisterOnce();
    std::string text(reinterpret_cast<const char*>(data), size);
    PrefabSource prefabs = [&text](const std::string& name) -> std::shared_ptr<const FileDesc> {
        if (name != "P") throw LoadFailure{LoadError{name, "", "not found"}};
        return std::make_shared<const FileDesc>(ReadPrefabText(text, "P.prefab.json"));
    };
    try {
        Build(BuildScenePlan(ReadSceneText(text, "Fuzz.scene.json"), prefabs));
    } catch (const LoadFailure&) {
    }
    try {
        (void)BuildPrefabPlan("P", prefabs);
    } catch (const LoadFailure&) {
    }
    return 0;
}
