// Objects: tags from the index, finding by name and path, components by type up and down the
// tree, handles, instance ids and cloning.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace lintas {
namespace {

// Exercises object lookup, component queries, handles and cloning on live object trees. Each test
// declares a World before creating objects, because the static calls that create and find them
// take no world argument. Destroy shows its effect after world.Step(), whereas DestroyImmediate
// empties handles without a step. Marker and SpecialMarker form a base and derived pair, so a
// query for the base type can be seen to match both.
struct Marker : Component {};

// Counts wake-ups across every instance, clones included.
struct Waker : Component {
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};
struct SpecialMarker : Marker {};

TEST(Object, FindByTagUsesActiveObjectsOnly) {
    World world;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject::Create("Plain");
    a->SetTag("Player");
    b->SetTag("Player");
    EXPECT_EQ(GameObject::FindWithTag("Player"), a);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 2u);
    a->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Player"), b);
    // Retagging takes b out of the "Player" results at once. With a still inactive, no active
    // object carries that tag, so the lookup returns null.
    b->SetTag("Finish");
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Finish"), b);
    EXPECT_TRUE(b->CompareTag("Finish"));
    Object::Destroy(b);
    world.Step();
    EXPECT_EQ(GameObject::FindWithTag("Finish"), nullptr);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Nobody").empty());
}

TEST(Object, FindByNameAndPath) {
    World world;
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid");
    GameObject* leaf = GameObject::Create("Leaf");
    mid->transform().SetParent(&root->transform());
    leaf->transform().SetParent(&mid->transform());
    EXPECT_EQ(GameObject::Find("Leaf"), leaf);
    EXPECT_EQ(GameObject::Find("Root/Mid/Leaf"), leaf);
    EXPECT_EQ(GameObject::Find("/Root/Mid"), mid);
    EXPECT_EQ(GameObject::Find("Mid/Leaf"), nullptr);  // a path starts at a root
    // Transform::Find starts below its own transform, so the path that failed from the scene roots
    // resolves here.
    EXPECT_EQ(root->transform().Find("Mid/Leaf"), &leaf->transform());
    // Only mid is switched off. The leaf keeps its own flag but has an inactive ancestor, which is
    // enough for Find to skip it.
    mid->SetActive(false);
    EXPECT_EQ(GameObject::Find("Leaf"), nullptr);
}

TEST(Object, ComponentsByTypeOnSelfChildrenAndParents) {
    World world;
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child");
    GameObject* grandchild = GameObject::Create("Grand");
    child->transform().SetParent(&root->transform());
    grandchild->transform().SetParent(&child->transform());
    auto* special = grandchild->AddComponent<SpecialMarker>();
    auto* plain = root->AddComponent<Marker>();

    EXPECT_EQ(root->GetComponent<Marker>(), plain);
    EXPECT_EQ(root->GetComponent<SpecialMarker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<SpecialMarker>(), special);
    // The count covers root itself and all depths: plain on root, plus special two levels down,
    // matched through its base type.
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);
    EXPECT_EQ(grandchild->GetComponentInParent<Marker>(), special);  // self first
    EXPECT_EQ(child->GetComponentInParent<Marker>(), plain);
    child->SetActive(false);
    // The component sits on grandchild, below the deactivated child, so the default search misses
    // it. Passing true includes inactive objects.
    EXPECT_EQ(root->GetComponentInChildren<SpecialMarker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<SpecialMarker>(true), special);
    EXPECT_EQ(special->GetComponent<Transform>(), &grandchild->transform());
    EXPECT_EQ(root->GetComponents<Component>().size(), 2u);  // Transform and Marker
}

TEST(Object, HandlesReadEmptyAfterDestructionAndConvert) {
    World world;
    GameObject* go = GameObject::Create("A");
    auto* special = go->AddComponent<SpecialMarker>();
    Ref<SpecialMarker> exact(special);
    Ref<Component> base = exact;  // up
    Ref<SpecialMarker> down = base.As<SpecialMarker>();
    // The conversion checks the real type of the object behind the handle. A SpecialMarker is no
    // Transform, so the result is an empty handle.
    Ref<Transform> wrong = base.As<Transform>();
    EXPECT_EQ(down.get(), special);
    EXPECT_FALSE(wrong);
    EXPECT_TRUE(base == special);
    int id = go->instanceId();
    EXPECT_NE(id, special->instanceId());
    // Destroying the object takes its components along, so all three component handles must read
    // empty without a step.
    Object::DestroyImmediate(go);
    EXPECT_FALSE(exact);
    EXPECT_FALSE(base);
    EXPECT_FALSE(down);
    EXPECT_TRUE(base == nullptr);
    // A new object in the reused slot is not mistaken for the old one.
    GameObject* other = GameObject::Create("B");
    other->AddComponent<SpecialMarker>();
    EXPECT_FALSE(exact);
    EXPECT_GT(other->instanceId(), id);
}

TEST(Object, SecondTransformIsRefused) {
    World world;
    LogCapture log;
    GameObject* go = GameObject::Create("A");
    // The call returns the existing transform instead of null, adds nothing to the component list
    // and logs one error.
    EXPECT_EQ(go->AddComponent<Transform>(), &go->transform());
    EXPECT_EQ(go->components().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(Clone, CopiesTheTreeAtAPlacementAndAwakensTheCopy) {
    World world;
    GameObject* original = GameObject::Create("Bus");
    original->SetTag("Player");
    original->SetLayer(3);
    GameObject* door = GameObject::Create("Door");
    door->transform().SetParent(&original->transform());
    // A 90 degree turn about y takes this local (1, 0, 0) to (0, 0, -1). Added to the clone's
    // position (5, 0, 0), that gives the (5, 0, -1) expected below.
    door->transform().SetLocalPosition({1, 0, 0});
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->transform().SetParent(&original->transform());
    hidden->SetActive(false);
    door->AddComponent<Waker>();
    hidden->AddComponent<Waker>();
    // The counter is static and shared by all instances, so it is zeroed once the originals are
    // set up. Later counts then hold only wake-ups from clones.
    Waker::awakes = 0;

    GameObject* parent = GameObject::Create("Pool");
    parent->transform().SetPosition({0, 10, 0});
    GameObject* clone = Object::Instantiate(*original, {5, 0, 0}, Quaternion::Euler(0, 90, 0),
                                            &parent->transform());
    EXPECT_EQ(Waker::awakes, 1);  // the hidden child sleeps on
    EXPECT_EQ(clone->name(), "Bus(Clone)");
    EXPECT_EQ(clone->tag(), "Player");
    EXPECT_EQ(clone->layer(), 3);
    EXPECT_EQ(clone->transform().parent(), &parent->transform());
    // The placement is in world space: the parent's height of 10 is not added to it.
    EXPECT_EQ(clone->transform().position(), (Vector3{5, 0, 0}));
    ASSERT_EQ(clone->transform().childCount(), 2);
    GameObject& cloneDoor = clone->transform().GetChild(0)->gameObject();
    EXPECT_EQ(cloneDoor.name(), "Door");
    // The child keeps its local placement, so it turns with the clone.
    EXPECT_EQ(cloneDoor.transform().position(), (Vector3{5, 0, -1}));
    ASSERT_NE(cloneDoor.GetComponent<Waker>(), nullptr);
    EXPECT_NE(cloneDoor.GetComponent<Waker>(), door->GetComponent<Waker>());
    EXPECT_FALSE(clone->transform().GetChild(1)->gameObject().activeSelf());
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 2u);

    // An inactive original gives an inactive clone that has not woken.
    original->SetActive(false);
    GameObject* sleeping = Object::Instantiate(*original);
    EXPECT_EQ(Waker::awakes, 1);
    EXPECT_FALSE(sleeping->activeSelf());
    EXPECT_EQ(sleeping->transform().parent(), nullptr);
    sleeping->SetActive(true);
    // Only the door's copy wakes, taking the count from 1 to 2. The hidden child's own flag is
    // still off.
    EXPECT_EQ(Waker::awakes, 2);

    // The component overload hands back the clone's matching component.
    auto* clonedWaker = Object::Instantiate(*door->GetComponent<Waker>(), {}, {});
    EXPECT_EQ(clonedWaker->gameObject().name(), "Door(Clone)");
}

}  // namespace
}  // namespace lintas
