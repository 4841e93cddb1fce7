// scene_builder.h - makes the objects of a scene plan on the main thread, a slice at a time.
// Depends on: scene_plan.h, core (world.h, object.h, registry.h). Objects go into a scene that
// is not loaded yet, so they stay dormant until the runtime integrates the scene; a failure
// leaves only dormant objects behind, which the runtime drops with the scene.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/scene/load_error.h"
#include "platform/scene/scene_plan.h"

namespace lintas {

// The template object of a prefab, built on first use; throws LoadFailure when it cannot be.
using TemplateSource = std::function<GameObject*(const std::string& prefab)>;

class SceneBuilder {
public:
    using Clock = std::chrono::steady_clock;

    // Root objects of the plan go under `rootParent` when one is given.
    SceneBuilder(std::shared_ptr<const ScenePlan> plan, World& world, Scene& scene,
                 TemplateSource templates, Transform* rootParent = nullptr);

    // Works until the deadline or the end; true once finished (built or failed). At least one
    // object is made per call, so a load always moves.
    bool Advance(Clock::time_point deadline);
    // Makes `steps` objects or sets the fields of that many (at least one); true once finished.
    bool Advance(size_t steps);
    // Builds everything now.
    void Finish() { Advance(Clock::time_point::max()); }
    // Makes every object and component but sets no field yet.
    void CreateAllObjects();

    [[nodiscard]] bool failed() const { return error_.has_value(); }
    [[nodiscard]] const std::optional<LoadError>& error() const { return error_; }
    // Share of the work done, 0..1.
    [[nodiscard]] float progress() const;
    [[nodiscard]] const std::vector<GameObject*>& objects() const { return objects_; }

private:
    enum class Phase { Create, Fields, Done };

    void Step();
    void CreateObject(const PlannedObject& planned);
    void ApplyFields(size_t index);
    void RestoreNames();
    std::string InFileTerms(std::string problem) const;
    void ApplyField(Component& component, const PlannedField& field);
    const TypeInfo* FindClass(const std::string& name);
    nlohmann::json BindReferences(const nlohmann::json& value, const PlannedField& field);
    nlohmann::json ReferencePath(const nlohmann::json& ref, const PlannedField& field);

    std::shared_ptr<const ScenePlan> plan_;
    World& world_;
    Scene& scene_;
    TemplateSource templates_;
    Transform* rootParent_;
    Phase phase_ = Phase::Create;
    size_t cursor_ = 0;
    std::vector<GameObject*> objects_;
    std::optional<LoadError> error_;
    std::unordered_map<std::string, const TypeInfo*> classes_;
    // Paths bound for the field being set, beside the paths the file wrote for them.
    std::vector<std::pair<std::string, std::string>> boundPaths_;
};

}  // namespace lintas
