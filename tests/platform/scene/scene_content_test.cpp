// What a loaded scene holds: references, prefab instances with overrides, templates and
// clones, event bindings and shared assets.
#include "scene_fixture.h"

#include "platform/scene/prefabs.h"

namespace lintas::testing_scene {
namespace {

using SceneContentTest = SceneTest;

// ASSERT macros cannot be used in a function that returns a value, so a missing object is recorded
// as a failure and null is returned. Callers that go on to use the result should assert on it
// first.
Recorder* RecorderOn(const char* path) {
    GameObject* object = GameObject::Find(path);
    EXPECT_NE(object, nullptr) << path;
    return object ? object->GetComponent<Recorder>() : nullptr;
}

// A lamp group whose switch points at its own bulb by a prefab path.
const char* kLamp = R"({"root": {"name": "Lamp", "children": [
    {"name": "Switch", "components": [{"class": "Recorder", "fields": {
        "other": {"ref": "Bulb"}, "label": "switch", "count": 1}}]},
    {"name": "Bulb", "components": [{"class": "Recorder"}, {"class": "Recorder",
        "fields": {"label": "spare"}}]}]}})";

TEST_F(SceneContentTest, ReferencesResolveForwardBackwardAndToComponents) {
    // Hub comes first in the file, so its references to Far and Far/Deep name objects listed after
    // it, while the last list entry points back at Hub itself. Paths start at a root object and
    // use slashes.
    WriteScene("Level", R"({"objects": [
        {"name": "Hub", "components": [{"class": "Recorder", "fields": {
            "other": {"ref": "Far/Deep"},
            "peer": {"ref": "Far", "component": "Recorder"},
            "list": [{"ref": "Far"}, null, {"ref": "Hub"}],
            "count": 3, "speed": 2.5, "label": "hub"}}]},
        {"name": "Far", "components": [{"class": "Recorder"}],
         "children": [{"name": "Deep"}]}]})");
    Load("Level");
    Recorder* hub = RecorderOn("Hub");
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->other.get(), GameObject::Find("Far/Deep"));
    // The field is a Ref<Recorder>, so it must hold the component on Far and not the object.
    EXPECT_EQ(hub->peer.get(), RecorderOn("Far"));
    ASSERT_EQ(hub->list.size(), 3u);
    EXPECT_EQ(hub->list[0].get(), GameObject::Find("Far"));
    // A null entry keeps its slot, so the list still has three elements and later ones do not
    // shift.
    EXPECT_EQ(hub->list[1].get(), nullptr);
    EXPECT_EQ(hub->list[2].get(), &hub->gameObject());
    EXPECT_EQ(hub->count, 3);
    EXPECT_FLOAT_EQ(hub->speed, 2.5f);
    EXPECT_EQ(hub->label, "hub");
}

TEST_F(SceneContentTest, ObjectsGetTheirPlacementLayerAndComponentFlags) {
    // Rotations come in two forms: three numbers are Euler angles in degrees, four are a
    // quaternion as x, y, z, w. The Kid's 0.7071068 is both the sine and the cosine of 45 degrees,
    // half the angle, so it stands for 90 degrees about z.
    WriteScene("Level", R"({"objects": [
        {"name": "Root", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
         "children": [{"name": "Kid", "layer": 8, "position": [0, 0, 1],
                       "rotation": [0, 0, 0.7071068, 0.7071068],
                       "components": [{"class": "Recorder", "enabled": false}]}]}]})");
    Load("Level");
    GameObject* kid = GameObject::Find("Root/Kid");
    ASSERT_NE(kid, nullptr);
    EXPECT_EQ(kid->layer(), 8);
    // Local placement under a turned, scaled parent: one forward becomes two to the right.
    Vector3 at = kid->transform().position();
    // The local (0, 0, 1) scales by 2 to (0, 0, 2), turns 90 degrees about y to (2, 0, 0), and is
    // added to the parent's (1, 2, 3), giving (3, 2, 3).
    EXPECT_NEAR(at.x, 3.f, 1e-4f);
    EXPECT_NEAR(at.y, 2.f, 1e-4f);
    EXPECT_NEAR(at.z, 3.f, 1e-4f);
    // Read as a local angle, because the world rotation would have the parent's turn mixed in.
    EXPECT_NEAR(kid->transform().localEulerAngles().z, 90.f, 1e-3f);
    Recorder* recorder = kid->GetComponent<Recorder>();
    EXPECT_FALSE(recorder->enabled());
    EXPECT_EQ(Events(), std::vector<std::string>{"Awake Kid"});  // a disabled one only wakes
}

TEST_F(SceneContentTest, PrefabInstancesTakeOverridesAndKeepInnerReferences) {
    WritePrefab("Lamp", kLamp);
    // Overrides apply in file order. The first renames Bulb to Glow, so the third has to address
    // the same object as Glow. Its index 1 picks the second Recorder on that object, since the
    // class name alone would fit both.
    WriteScene("Level", R"({"objects": [
        {"prefab": "Lamp", "name": "Left", "position": [-3, 0, 0]},
        {"prefab": "Lamp", "name": "Right", "position": [3, 0, 0], "rotation": [0, 90, 0],
         "overrides": [
            {"path": "Bulb", "name": "Glow"},
            {"path": "Switch", "components": [{"class": "Recorder", "fields": {"count": 7}}]},
            {"path": "Glow", "active": false,
             "components": [{"class": "Recorder", "index": 1, "fields": {"label": "changed"}}]}]}]})");
    Load("Level");

    Recorder* left = RecorderOn("Left/Switch");
    Recorder* right = RecorderOn("Right/Switch");
    ASSERT_TRUE(left && right);
    // Left has no overrides for its parts, so a 7 here would mean that Right's change had reached
    // the shared prefab data.
    EXPECT_EQ(left->count, 1);
    EXPECT_EQ(right->count, 7);
    EXPECT_EQ(right->label, "switch");  // fields not overridden keep the prefab's value
    EXPECT_EQ(left->other.get(), GameObject::Find("Left/Bulb"));
    ASSERT_NE(right->other.get(), nullptr);  // renamed by an override, still its own bulb
    EXPECT_EQ(right->other->name(), "Glow");
    // The name alone would not tell whose bulb this is; the parent shows that the reference stayed
    // inside the Right instance.
    EXPECT_EQ(&right->other->transform().parent()->gameObject(), GameObject::Find("Right"));
    EXPECT_FALSE(right->other->activeSelf());
    // The prefab gives the bulb a plain Recorder and one labelled "spare". The override replaces
    // only the second label, so the first stays empty.
    auto bulbs = right->other->GetComponents<Recorder>();
    ASSERT_EQ(bulbs.size(), 2u);
    EXPECT_EQ(bulbs[0]->label, "");
    EXPECT_EQ(bulbs[1]->label, "changed");
    Vector3 at = GameObject::Find("Right")->transform().position();
    EXPECT_FLOAT_EQ(at.x, 3.f);
}

TEST_F(SceneContentTest, SameNamedInstancesEachPointAtTheirOwnParts) {
    WritePrefab("Lamp", kLamp);
    WriteScene("Level", R"({"objects": [
        {"prefab": "Lamp"}, {"prefab": "Lamp"},
        {"name": "Panel", "components": [{"class": "Recorder", "fields": {
            "list": [{"ref": "Lamp/Bulb"}]}}]}]})");
    Load("Level");
    Scene* level = SceneManager::GetSceneByName("Level").get();
    ASSERT_NE(level, nullptr);
    // Two lamps and the panel. The assert guards the indexing below.
    ASSERT_EQ(level->rootCount(), 3);
    for (int i = 0; i < 2; ++i) {
        Transform& lamp = level->rootGameObjects()[i]->transform();
        EXPECT_EQ(lamp.gameObject().name(), "Lamp");
        // The lookup starts from each root's own transform, because a path from the scene would
        // reach the first Lamp both times.
        Recorder* lampSwitch = lamp.Find("Switch")->gameObject().GetComponent<Recorder>();
        EXPECT_EQ(lampSwitch->other.get(), &lamp.Find("Bulb")->gameObject()) << "lamp " << i;
    }
    // A scene path names the first of same-named siblings.
    EXPECT_EQ(RecorderOn("Panel")->list[0].get(),
              &level->rootGameObjects()[0]->transform().Find("Bulb")->gameObject());
}

TEST_F(SceneContentTest, TemplatesCloneWithTheirOwnReferencesAtAPlaceAndUnderAParent) {
    WritePrefab("Lamp", kLamp);
    // In a reference field, "prefab" gives the field a template of that prefab and places no
    // instance in the scene.
    WriteScene("Level", R"({"objects": [
        {"name": "Spawner", "components": [{"class": "Recorder", "fields": {
            "other": {"prefab": "Lamp"}, "list": [{"prefab": "Lamp"}, {"prefab": "Lamp"}]}}]},
        {"name": "Holder"}]})");
    Load("Level");
    Recorder* spawner = RecorderOn("Spawner");
    ASSERT_NE(spawner, nullptr);
    GameObject* original = spawner->other.get();
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original, Prefabs::Template("Lamp"));  // one shared template per prefab
    EXPECT_EQ(spawner->list[1].get(), original);
    // Load has already run a frame, so a template that took part in the scene would have logged
    // its Awake by now.
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "Awake Switch"), 0)
        << "templates never wake";
    // Templates stay out of lookups by name too, so game code cannot find one by accident.
    EXPECT_EQ(GameObject::Find("Lamp"), nullptr);

    Transform& holder = GameObject::Find("Holder")->transform();
    GameObject* clone =
        Object::Instantiate(*original, Vector3(5, 0, 1), Quaternion::identity(), &holder);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name(), "Lamp(Clone)");
    EXPECT_EQ(clone->transform().parent(), &holder);
    EXPECT_FLOAT_EQ(clone->transform().position().x, 5.f);
    Recorder* cloneSwitch =
        clone->transform().Find("Switch")->gameObject().GetComponent<Recorder>();
    // The copied reference follows into the clone. If it were copied as it stands, the new switch
    // would drive the template's bulb.
    EXPECT_EQ(cloneSwitch->other.get(), &clone->transform().Find("Bulb")->gameObject());
    // No frame has been stepped since the clone was made, so its Awake must have run inside
    // Instantiate.
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "Awake Switch"), 1);

    GameObject* byName =
        Prefabs::Instantiate("Lamp", Vector3(0, 2, 0), Quaternion::Euler(0, 90, 0));
    ASSERT_NE(byName, nullptr);
    // No parent was given, so the instance belongs to Level, the only scene loaded here.
    EXPECT_EQ(SceneManager::SceneOf(byName).name(), "Level");
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "Awake Switch"), 2);

    // Capturing from here on means that only the error for the unknown prefab is counted.
    LogCapture capture;
    EXPECT_EQ(Prefabs::Instantiate("Nope", Vector3(), Quaternion::identity()), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

TEST_F(SceneContentTest, ButtonBindingsCallOperationsWithTheirArguments) {
    // The four calls cover the argument forms the Recorder's operations take: none, a string, a
    // whole number and an object reference.
    WriteScene("Menu", R"({"objects": [
        {"name": "Menu", "components": [{"class": "Recorder"}]},
        {"name": "Target"},
        {"name": "Button", "components": [{"class": "Clicker", "fields": {"onClick": [
            {"target": {"ref": "Menu"}, "component": "Recorder", "method": "Hit"},
            {"target": {"ref": "Menu"}, "component": "Recorder", "method": "Say", "arg": "Play"},
            {"target": {"ref": "Menu"}, "component": "Recorder", "method": "Add", "arg": 4},
            {"target": {"ref": "Menu"}, "component": "Recorder", "method": "Point",
             "arg": {"ref": "Target"}}]}}]}]})");
    Load("Menu");
    Clicker* button = GameObject::Find("Button")->GetComponent<Clicker>();
    // The persistent calls are those read from the scene file. The listener added below is kept
    // apart from them, which matters again when the button is cloned.
    ASSERT_EQ(button->onClick.GetPersistentEventCount(), 4);
    int listened = 0;
    button->onClick.AddListener([&listened] { ++listened; });
    // Drops the lifecycle entries that Load left behind, so only the button's effects remain.
    Events().clear();
    button->onClick.Invoke();
    // Only Hit and Say write events; Add and Point show their effect through count and other.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Hit Menu", "Say Play"}));
    Recorder* menu = RecorderOn("Menu");
    EXPECT_EQ(menu->count, 4);
    EXPECT_EQ(menu->other.get(), GameObject::Find("Target"));
    EXPECT_EQ(listened, 1);

    // Read back through the registry as the console would, with full object paths.
    std::string error;
    nlohmann::json calls = TypeRegistry::GetField(*button, "onClick", error);
    EXPECT_EQ(calls[1]["arg"], "Play");
    // Target is a root object, so the leading Menu is the scene's name. The same rule gives the
    // object called Menu the path "Menu/Menu".
    EXPECT_EQ(calls[3]["arg"], "Menu/Target");
    EXPECT_EQ(calls[0]["target"], "Menu/Menu");

    // A cloned panel's button calls into the clone where its targets were inside the panel,
    // and leaves the original's listeners behind.
    Events().clear();
    // Only the button is cloned here and its targets lie outside it, so the copy goes on calling
    // the original Menu object.
    GameObject* copy = Object::Instantiate(*GameObject::Find("Button"));
    Clicker* copied = copy->GetComponent<Clicker>();
    EXPECT_EQ(copied->onClick.GetPersistentEventCount(), 4);
    copied->onClick.Invoke();
    // Still 1 after the copy's Invoke: the four persistent calls were cloned, the run-time
    // listener was not.
    EXPECT_EQ(listened, 1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Hit Menu", "Say Play"}));

    // Takes effect before the next line, so Invoke meets the dead target without a frame in
    // between.
    Object::DestroyImmediate(GameObject::Find("Menu"));
    button->onClick.Invoke();  // a destroyed target is skipped
    // The run-time listener still runs although every persistent call was skipped, taking the
    // count from 1 to 2.
    EXPECT_EQ(listened, 2);
}

TEST_F(SceneContentTest, ACloneOfAPanelBindsItsButtonToItsOwnParts) {
    // The target path starts at the scene's root even though the button itself sits inside Panel.
    WriteScene("Menu", R"({"objects": [{"name": "Panel", "children": [
        {"name": "Counter", "components": [{"class": "Recorder"}]},
        {"name": "Btn", "components": [{"class": "Clicker", "fields": {"onClick": [
            {"target": {"ref": "Panel/Counter"}, "component": "Recorder", "method": "Add",
             "arg": 1}]}}]}]}]})");
    Load("Menu");
    GameObject* panel = GameObject::Find("Panel");
    // The whole panel is cloned, so this time the target is part of what is copied and the call
    // must be rebound.
    GameObject* copy = Object::Instantiate(*panel, Vector3(), Quaternion::identity());
    copy->transform().Find("Btn")->gameObject().GetComponent<Clicker>()->onClick.Invoke();
    EXPECT_EQ(copy->transform().Find("Counter")->gameObject().GetComponent<Recorder>()->count, 1);
    // A binding that still pointed at the original would leave 1 here and 0 on the copy.
    EXPECT_EQ(RecorderOn("Panel/Counter")->count, 0);
}

TEST_F(SceneContentTest, AssetFieldsShareOneAssetThatKeepsRunTimeChangesAcrossLoads) {
    int loads = 0;
    Assets::RegisterLoader<Tint>([&loads](const std::string& name) {
        ++loads;
        return name == "Red" ? std::make_shared<Tint>() : nullptr;
    });
    WriteScene("Garage", R"({"objects": [
        {"name": "Bus", "components": [{"class": "Recorder", "fields": {"tint": "Red"}}]},
        {"name": "Truck", "components": [{"class": "Recorder", "fields": {"tint": "Red"}}]},
        {"name": "Bare", "components": [{"class": "Recorder", "fields": {"tint": null}}]}]})");
    Load("Garage", LoadSceneMode::Single);
    Recorder* bus = RecorderOn("Bus");
    EXPECT_EQ(bus->tint, RecorderOn("Truck")->tint);
    // A null in the file leaves the field empty and does not count as a missing asset, so the load
    // succeeds.
    EXPECT_EQ(RecorderOn("Bare")->tint, nullptr);
    bus->tint->r = 0.5f;  // a livery applied at run time

    // The single load destroys the first Bus and Truck, so the bus pointer must not be used after
    // this and the objects are looked up again.
    Load("Garage", LoadSceneMode::Single);
    // The change was made through the old Bus and is read through the new Truck: the Tint lives on
    // in the catalog, not in the scene.
    EXPECT_FLOAT_EQ(RecorderOn("Truck")->tint->r, 0.5f);
    EXPECT_EQ(loads, 1);
    std::string error;
    // An asset field reads back as the asset's name, the same form the scene file uses.
    EXPECT_EQ(TypeRegistry::GetField(*RecorderOn("Bus"), "tint", error), "Red");
}

TEST_F(SceneContentTest, ASceneLoadedTwiceKeepsReferencesInsideEachCopy) {
    WriteScene("Terrain5", R"({"objects": [
        {"name": "Trigger", "components": [{"class": "Recorder", "fields": {"other": {"ref": "Place"}}}]},
        {"name": "Place"}]})");
    // Load is additive by default, so the second call adds another copy beside the first.
    Load("Terrain5");
    Load("Terrain5");
    std::vector<Scene*> copies = runtime_.loadedScenes();
    ASSERT_EQ(copies.size(), 2u);
    for (Scene* scene : copies) {
        EXPECT_EQ(scene->name(), "Terrain5");
        // Searching within one scene is needed, since both copies have a Trigger and a Place and a
        // global Find could not tell them apart.
        Recorder* trigger = scene->FindRoot("Trigger")->GetComponent<Recorder>();
        EXPECT_EQ(trigger->other.get(), scene->FindRoot("Place"));
    }
}

}  // namespace
}  // namespace lintas::testing_scene
