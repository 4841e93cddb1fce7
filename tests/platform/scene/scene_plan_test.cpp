// Flattening scenes: prefab expansion, overrides, and references read in their file's scope.
#include "platform/scene/scene_plan.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/scene/scene_reader.h"

namespace lintas {
namespace {

// Bus: a body with two lamps whose Blinker points at the second lamp through a prefab path.
const char* kBus = R"({"root": {"name": "Bus", "tag": "Player", "children": [
    {"name": "Body", "components": [
        {"class": "Lamp", "fields": {"on": false}},
        {"class": "Lamp", "fields": {"on": false, "colour": [1, 0, 0, 1]}},
        {"class": "Blinker", "fields": {"lamp": {"ref": "Body/Rear"}, "self": {"ref": ""}}}],
     "children": [{"name": "Front"}, {"name": "Rear"}]}]}})";

// Bus nested in a second prefab. Depot renames the instance to Parked and its Body to Shell, so
// the lamp that Bus calls Body/Front is Parked/Shell/Front below a Depot root.
const char* kDepot = R"({"root": {"name": "Depot", "children": [
    {"prefab": "Bus", "name": "Parked", "overrides": [{"path": "Body", "name": "Shell"}]}]}})";

// Builds plans from texts held in memory. Scene text is always read under the name
// Test.scene.json, while prefabs come from files_ through source_ under their own file names. That
// difference lets the tests check which file a field or an error is traced to.
class ScenePlanTest : public ::testing::Test {
protected:
    // Reading and flattening run in one expression, so a LoadFailure can come from the reader,
    // from source_ or from the plan builder.
    ScenePlan Plan(const char* sceneText) {
        return BuildScenePlan(ReadSceneText(sceneText, "Test.scene.json"), source_);
    }

    // Only LoadFailure is caught; an exception of another type leaves the helper and fails the
    // test by itself. When nothing is thrown, the failure is recorded and a default error
    // returned, so a loop over cases goes on to its next case.
    LoadError FailureOf(const char* sceneText) {
        try {
            (void)Plan(sceneText);
        } catch (const LoadFailure& failure) {
            return failure.error;
        }
        ADD_FAILURE() << "expected a failure";
        return {};
    }

    // The result refers into the component, so the plan has to outlive it. A call on a temporary
    // plan would leave it dangling.
    static const PlannedField& FieldOf(const PlannedComponent& component, const std::string& name) {
        for (const PlannedField& field : component.fields) {
            if (field.name == name) return field;
        }
        ADD_FAILURE() << "no field " << name;
        // Static because the function returns a reference: a local fallback would be gone before
        // the caller compares it.
        static const PlannedField none;
        return none;
    }

    // Gives the first object of that name in plan order, or -1. Names are compared after
    // overrides, so a renamed object is found by its new name only.
    static int IndexOf(const ScenePlan& plan, const std::string& name) {
        for (size_t i = 0; i < plan.objects.size(); ++i) {
            if (plan.objects[i].name == name) return static_cast<int>(i);
        }
        return -1;
    }

    std::map<std::string, std::string> files_ = {
        {"Bus", kBus},
        {"Depot", kDepot},
        {"Loop", R"({"root": {"name": "A", "children": [{"prefab": "Loop"}]}})"},
    };
    // Looks the name up when called, not when the fixture is built, so a test may change files_
    // before it calls Plan. The lambda holds this and must not outlive the fixture.
    PrefabSource source_ = [this](const std::string& name) -> std::shared_ptr<const FileDesc> {
        auto it = files_.find(name);
        if (it == files_.end()) {
            // The error names the prefab that is missing, not the scene that asked for it: a scene
            // using Nope fails in Nope.prefab.json.
            throw LoadFailure{LoadError{name + ".prefab.json", "", "prefab file not found"}};
        }
        // Parsed again on each request; nothing is cached here. Shared ownership lets the plan
        // builder keep the description as long as it needs it.
        return std::make_shared<const FileDesc>(ReadPrefabText(it->second, name + ".prefab.json"));
    };
};

TEST_F(ScenePlanTest, FlattensDepthFirstWithParentsFirst) {
    ScenePlan plan = Plan(R"({"objects": [
        {"name": "A", "children": [{"name": "A1"}, {"name": "A2", "children": [{"name": "A21"}]}]},
        {"name": "B"}]})");
    std::vector<std::pair<std::string, int>> got;
    for (const auto& object : plan.objects) got.emplace_back(object.name, object.parent);
    // A parent is a position in this same list: A21 has parent 2 because A2 is the third entry. B
    // comes after the whole subtree of A, and -1 marks a root.
    std::vector<std::pair<std::string, int>> want = {
        {"A", -1}, {"A1", 0}, {"A2", 0}, {"A21", 2}, {"B", -1}};
    EXPECT_EQ(got, want);
}

TEST_F(ScenePlanTest, PrefabInstanceTakesOverridesAndKeepsItsOwnReferences) {
    ScenePlan plan = Plan(R"({"objects": [
        {"name": "Road"},
        {"prefab": "Bus", "name": "Bus1", "position": [5, 0, 0], "tag": "Traffic",
         "overrides": [
            {"path": "Body/Rear", "name": "Tail", "active": false},
            {"path": "Body", "components": [
                {"class": "Lamp", "index": 1, "fields": {"on": true, "target": {"ref": "Road"}}}]}],
         "children": [{"name": "Extra"}]}]})");

    int bus = IndexOf(plan, "Bus1");
    // Stops the test here, since bus is used as a subscript below and -1 would read outside the
    // vector.
    ASSERT_GE(bus, 0);
    EXPECT_EQ(plan.objects[bus].tag, "Traffic");
    EXPECT_EQ(plan.objects[bus].transform.position, (std::array<float, 3>{5, 0, 0}));
    EXPECT_EQ(plan.objects[IndexOf(plan, "Extra")].parent, bus);

    // Tail is the prefab's Body/Rear after the first override. Its index is kept for the Blinker
    // check at the end.
    int tail = IndexOf(plan, "Tail");
    ASSERT_GE(tail, 0);
    EXPECT_FALSE(plan.objects[tail].active);

    const PlannedObject& body = plan.objects[IndexOf(plan, "Body")];
    // Still three: the override changes the Lamp it addresses and adds no fourth component. Its
    // index counts components of the same class from zero, so 1 means the second Lamp.
    ASSERT_EQ(body.components.size(), 3u);
    EXPECT_EQ(FieldOf(body.components[0], "on").value, false);  // only the indexed Lamp
    const PlannedComponent& second = body.components[1];
    EXPECT_EQ(FieldOf(second, "on").value, true);
    EXPECT_EQ(FieldOf(second, "on").file, "Test.scene.json");
    // Traced through the scene text: the instance is root 1, the Body override is entry 1 of its
    // list, and the Lamp is entry 0 of that override. The number after components is therefore the
    // place in the override, not the Lamp's index of 1.
    EXPECT_EQ(FieldOf(second, "on").pointer, "/objects/1/overrides/1/components/0/fields/on");
    // Origin is kept per field. The override never mentions colour, so that value still belongs to
    // the prefab file although its neighbour "on" now belongs to the scene.
    EXPECT_EQ(FieldOf(second, "colour").file, "Bus.prefab.json");
    // The prefab's Lamp has no target, so an override can add a field. Its path was written in the
    // scene and is looked up there, where Road is a root.
    EXPECT_EQ(FieldOf(second, "target").value["index"], IndexOf(plan, "Road"));

    // The prefab's own path still points at its rear lamp, renamed or not.
    const PlannedComponent& blinker = body.components[2];
    EXPECT_EQ(FieldOf(blinker, "lamp").value["index"], tail);
    // Resolves to the root of this instance, which by now carries the name Bus1.
    EXPECT_EQ(FieldOf(blinker, "self").value["index"], bus);
}

TEST_F(ScenePlanTest, NestedPrefabsAndTemplatesAreCollected) {
    ScenePlan plan = Plan(R"({"objects": [
        {"prefab": "Depot"},
        {"name": "Spawner", "components": [{"class": "Pool", "fields": {
            "bins": [{"label": "Car1", "Template": {"prefab": "Bus"}},
                     {"label": "Car2", "Template": {"prefab": "Bus"}}],
            "parent": {"ref": "Depot/Parked/Shell/Front"}}}]}]})");
    // Bus is named by two bins but listed once. Depot is missing from the list because it is
    // placed as an object, not held in a field.
    EXPECT_EQ(plan.templates, std::vector<std::string>{"Bus"});
    // Spawner is the last root and has no children, so finding it at the back also shows that the
    // two templates added no objects after it.
    const PlannedComponent& pool = plan.objects.back().components[0];
    // Each step of the path uses the name after overrides: Depot keeps the prefab's own name as
    // the instance gives none, then come Parked for Bus and Shell for Body.
    EXPECT_EQ(FieldOf(pool, "parent").value["index"], IndexOf(plan, "Front"));
    EXPECT_EQ(plan.objects[IndexOf(plan, "Shell")].parent, IndexOf(plan, "Parked"));
}

TEST_F(ScenePlanTest, FailuresPointAtTheCulprit) {
    struct Case {
        const char* text;
        const char* file;
        const char* pointer;
        const char* message;
    };
    // Pointers go as deep as the fault is known. Loop fails inside its own file, at the child that
    // names Loop again, not at the scene line that began it. Bus has Lamps 0 and 1, so index 2 is
    // the first one out of range. The reference in a list is reported at element 1, which shows
    // that arrays inside fields are searched too. Truck fails although it is only a field value,
    // so templates are looked up while planning.
    const Case cases[] = {
        {R"({"objects": [{"prefab": "Nope"}]})", "Nope.prefab.json", "", "not found"},
        {R"({"objects": [{"prefab": "Loop"}]})", "Loop.prefab.json", "/root/children/0/prefab",
         "contains itself"},
        {R"({"objects": [{"prefab": "Bus", "overrides": [{"path": "Body/Side"}]}]})",
         "Test.scene.json", "/objects/0/overrides/0/path", "no object \"Body/Side\""},
        {R"({"objects": [{"prefab": "Bus", "overrides": [{"path": "Body",
            "components": [{"class": "Lamp", "index": 2}]}]}]})",
         "Test.scene.json", "/objects/0/overrides/0/components/0", "no component Lamp number 2"},
        {R"({"objects": [{"name": "A", "components": [{"class": "X",
            "fields": {"list": [1, {"ref": "A/Missing"}]}}]}]})",
         "Test.scene.json", "/objects/0/components/0/fields/list/1", "unresolved reference"},
        {R"({"objects": [{"name": "A", "components": [{"class": "X",
            "fields": {"t": {"ref": 4}}}]}]})",
         "Test.scene.json", "/objects/0/components/0/fields/t/ref", "must be a string"},
        // Scene paths start at a root; a prefab path would not resolve from the scene.
        {R"({"objects": [{"prefab": "Bus"}, {"name": "A", "components": [{"class": "X",
            "fields": {"t": {"ref": "Body"}}}]}]})",
         "Test.scene.json", "/objects/1/components/0/fields/t", "unresolved reference \"Body\""},
        {R"({"objects": [{"name": "A", "components": [{"class": "X",
            "fields": {"t": {"prefab": "Truck"}}}]}]})",
         "Truck.prefab.json", "", "not found"},
    };
    for (const Case& c : cases) {
        LoadError error = FailureOf(c.text);
        EXPECT_EQ(error.file, c.file) << c.text;
        EXPECT_EQ(error.pointer, c.pointer) << c.text;
        // File and pointer must match exactly, the message only in part, so its wording can grow
        // around the tested words.
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.ToString();
    }
}

}  // namespace
}  // namespace lintas
