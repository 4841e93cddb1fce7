// scene_source.cpp - file lookup, parse and plan, with one error out of any of them.
#include "platform/scene/scene_source.h"

#include "platform/scene/prefab_library.h"
#include "platform/scene/scene_folders.h"
#include "platform/scene/scene_reader.h"

namespace lintas {
namespace {

template <typename Build>
PlanResult Capture(const std::string& file, Build build) {
    try {
        return PlanResult{std::make_shared<const ScenePlan>(build()), std::nullopt};
    } catch (const LoadFailure& failure) {
        return PlanResult{nullptr, failure.error};
    } catch (const std::exception& unexpected) {
        // The JSON library can still throw on values it cannot convert; keep it one failure.
        return PlanResult{nullptr, LoadError{file, "", unexpected.what()}};
    }
}

}  // namespace

PlanResult ReadScenePlan(const std::string& sceneName) {
    std::string file = sceneName + kSceneSuffix;
    return Capture(file, [&sceneName, &file] {
        auto path = SceneFolders::FindScene(sceneName);
        if (!path)
            throw LoadFailure{LoadError{file, "", "scene file not found in the scene folders"}};
        FileDesc scene = ReadSceneText(SceneFolders::ReadFile(*path), file);
        return BuildScenePlan(scene, PrefabLibrary::Get);
    });
}

PlanResult ReadPrefabPlan(const std::string& prefabName) {
    return Capture(prefabName + kPrefabSuffix,
                   [&prefabName] { return BuildPrefabPlan(prefabName, PrefabLibrary::Get); });
}

}  // namespace lintas
