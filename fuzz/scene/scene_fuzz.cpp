// libFuzzer target: any bytes through the scene reader and the plan builder. The same bytes
// also serve as the prefab "P", so instances, overrides and cycles get exercised too. Every
// failure must come out as a LoadFailure; anything else is a bug.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/scene/scene_plan.h"
#include "platform/scene/scene_reader.h"

using namespace lintas;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    PrefabSource prefabs = [&text](const std::string& name) -> std::shared_ptr<const FileDesc> {
        if (name != "P") throw LoadFailure{LoadError{name, "", "not found"}};
        return std::make_shared<const FileDesc>(ReadPrefabText(text, "P.prefab.json"));
    };
    try {
        (void)BuildScenePlan(ReadSceneText(text, "Fuzz.scene.json"), prefabs);
    } catch (const LoadFailure&) {
    }
    try {
        (void)BuildPrefabPlan("P", prefabs);
    } catch (const LoadFailure&) {
    }
    return 0;
}
