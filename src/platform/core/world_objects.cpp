// Scenes, object creation, the tag index, finding by name and cloning object trees.
#include <fmt/format.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/world_impl.h"

namespace lintas {

// Maintains scenes, their root lists and the tag index while objects are created, moved, searched
// for and copied. objects_ owns the objects; scenes and the tag map hold plain pointers to them.
// Name, path and type searches walk down from the roots of loaded scenes, while tag searches read
// the index and filter its hits. Cloning goes in fixed phases: build the tree with awakening
// suspended, copy fields through a source-to-copy map, place the root, settle the active flags,
// then awaken.
GameObject* Scene::FindRoot(std::string_view name) const {
    for (GameObject* root : roots_)
        if (root->name() == name) return root;
    return nullptr;
}

// ---- scenes -----------------------------------------------------------------------------

Scene& World::CreateScene(std::string_view name, bool loadLater) {
    auto scene = std::make_unique<Scene>();
    scene->name_ = name;
    scene->loaded_ = !loadLater;
    Scene& ref = *scene;
    scenes_.push_back(std::move(scene));
    // The first loaded scene becomes active; one created with loadLater can only take that place
    // in IntegrateScene.
    if (!activeScene_ && ref.loaded_) activeScene_ = &ref;
    return ref;
}

void World::IntegrateScene(Scene& scene) {
    if (scene.loaded_ || scene.unloading_) return;
    scene.loaded_ = true;
    if (!activeScene_) activeScene_ = &scene;
    // Awakening can run component code that changes roots_, so the loop walks a copy and skips
    // entries whose object is gone by then.
    std::vector<Ref<GameObject>> roots(scene.roots_.begin(), scene.roots_.end());
    for (auto& root : roots)
        if (root) AwakenTree(*root);
}

void World::UnloadScene(Scene& scene) {
    if (scene.unloading_) return;
    scene.unloading_ = true;
    // Clearing the flag hides the scene from searches at once, though its objects stay until their
    // queued destruction.
    scene.loaded_ = false;
    for (GameObject* root : scene.roots_) QueueDestroy(*root, 0.f);
    if (activeScene_ == &scene) {
        // The earliest loaded scene takes over. With none left this stays null, and the next
        // CreateGameObject without a scene makes a new one.
        activeScene_ = nullptr;
        for (auto& s : scenes_)
            if (s->loaded_) {
                activeScene_ = s.get();
                break;
            }
    }
}

std::vector<Scene*> World::scenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (!s->unloading_) out.push_back(s.get());
    return out;
}

Scene* World::FindScene(std::string_view name) const {
    for (auto& s : scenes_)
        if (!s->unloading_ && s->name_ == name) return s.get();
    return nullptr;
}

void World::SetRoot(GameObject& object, bool isRoot) {
    Scene* scene = object.scene_;
    if (!scene) return;
    auto& roots = scene->roots_;
    // Looking first makes repeated calls harmless: a root is never listed twice, and removing an
    // absent one does nothing.
    auto it = std::find(roots.begin(), roots.end(), &object);
    if (isRoot && it == roots.end()) roots.push_back(&object);
    if (!isRoot && it != roots.end()) roots.erase(it);
}

void World::SetSceneOfTree(GameObject& object, Scene* scene) {
    object.scene_ = scene;
    for (Transform* child : object.transform_->children())
        SetSceneOfTree(child->gameObject(), scene);
}

void World::MoveGameObjectToScene(GameObject& object, Scene& scene) {
    if (object.transform_->parent()) {
        Log::Error(
            fmt::format("Only root objects move between scenes; '{}' has a parent", object.name_));
        return;
    }
    if (object.scene_ == &scene) return;
    // SetRoot works on the scene stored in the object, so the old list must be left before the
    // tree is switched and the new one joined after.
    SetRoot(object, false);
    SetSceneOfTree(object, &scene);
    SetRoot(object, true);
}

// ---- objects ----------------------------------------------------------------------------

GameObject* World::CreateGameObject(std::string_view name, Scene* scene) {
    // The fallback scene is created loaded and so becomes active, which lets later objects share
    // it.
    if (!scene) scene = activeScene_ ? activeScene_ : &CreateScene("Untitled");
    std::unique_ptr<GameObject> owned(new GameObject(*this, name));
    GameObject* object = owned.get();
    // The slot is the index push_back is about to fill: with five objects already held, the new
    // one gets 5.
    object->worldSlot_ = static_cast<int>(objects_.size());
    objects_.push_back(std::move(owned));
    object->scene_ = scene;
    scene->roots_.push_back(object);
    // Transform goes in first; CloneTree counts on it being component 0.
    object->AddComponent<Transform>();
    return object;
}

// Call this after tag_ has changed, passing the previous value. "Untagged" objects are not
// indexed, so going from "Enemy" to "Untagged" only erases.
void World::IndexTag(GameObject& object, const std::string& oldTag) {
    if (oldTag != "Untagged") {
        auto& list = impl_->tags[oldTag];
        list.erase(std::remove(list.begin(), list.end(), &object), list.end());
    }
    if (object.tag_ != "Untagged") impl_->tags[object.tag_].push_back(&object);
}

namespace {
bool Findable(const GameObject& object) {
    return object.activeInHierarchy() && object.scene() && object.scene()->isLoaded();
}
}  // namespace

GameObject* World::FindWithTag(std::string_view tag) const {
    auto it = impl_->tags.find(std::string(tag));
    if (it == impl_->tags.end()) return nullptr;
    for (GameObject* object : it->second)
        if (Findable(*object)) return object;
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto it = impl_->tags.find(std::string(tag));
    if (it == impl_->tags.end()) return out;
    for (GameObject* object : it->second)
        if (Findable(*object)) out.push_back(object);
    return out;
}

namespace {
// Depth first, a parent before its children. An inactive object ends the search of its whole
// branch.
GameObject* FindByName(GameObject& object, std::string_view name) {
    if (!object.activeInHierarchy()) return nullptr;
    if (object.name() == name) return &object;
    for (Transform* child : object.transform().children())
        if (GameObject* hit = FindByName(child->gameObject(), name)) return hit;
    return nullptr;
}
}  // namespace

GameObject* World::Find(std::string_view nameOrPath) const {
    if (nameOrPath.starts_with('/')) nameOrPath.remove_prefix(1);  // "/Root/Child" is a path too
    // For "Root/Child" the slash is at 4: "Root" is compared with root names and "Child" is looked
    // up beneath the match. A name without a slash is searched for at every depth.
    std::size_t slash = nameOrPath.find('/');
    for (auto& scene : scenes_) {
        if (!scene->loaded_) continue;
        for (GameObject* root : scene->roots_) {
            if (slash == std::string_view::npos) {
                if (GameObject* hit = FindByName(*root, nameOrPath)) return hit;
                continue;
            }
            if (root->name() != nameOrPath.substr(0, slash)) continue;
            Transform* t = root->transform().Find(nameOrPath.substr(slash + 1));
            // A miss here does not end the search, as a later root may carry the same name.
            if (t && Findable(t->gameObject())) return &t->gameObject();
        }
    }
    return nullptr;
}

std::vector<Component*> World::FindComponentsOfType(const TypeInfo& type,
                                                    bool includeInactive) const {
    std::vector<Component*> out;
    for (auto& scene : scenes_) {
        if (!scene->loaded_) continue;
        for (GameObject* root : scene->roots_)
            for (Component* c : root->GetComponentsInChildren<Component>(includeInactive))
                if (c->type().IsA(type)) out.push_back(c);
    }
    return out;
}

// ---- cloning ----------------------------------------------------------------------------

// Builds the copy with awakening held back, so every component sees its fields (and its
// siblings) in place by the time Awake runs.
GameObject* World::CloneTree(const GameObject& original, Transform* parent, CloneMap& map) {
    GameObject* clone =
        CreateGameObject(original.name_, parent ? parent->gameObject().scene_ : nullptr);
    clone->SetTag(original.tag_);
    clone->layer_ = original.layer_;
    clone->activeSelf_ = original.activeSelf_;
    const Transform& from = *original.transform_;
    Transform& to = *clone->transform_;
    to.localPosition_ = from.localPosition_;
    to.localRotation_ = from.localRotation_;
    to.localScale_ = from.localScale_;
    if (parent) to.SetParent(parent, false);
    // These entries pair each source with its copy. Fields are copied only once the whole tree is
    // mapped, so a reference to a later sibling or child can be looked up too.
    map[&original] = clone;
    map[&from] = &to;
    // Starts at 1 because the Transform already exists and its values were set above.
    for (std::size_t i = 1; i < original.components_.size(); ++i) {
        const Component& source = *original.components_[i];
        Component* copy = clone->AddComponent(source.type());
        // A component that could not be added stays out of the map, so no fields are copied for
        // it.
        if (!copy) continue;
        copy->enabled_ = source.enabled_;
        map[&source] = copy;
    }
    for (Transform* child : from.children()) CloneTree(child->gameObject(), &to, map);
    return clone;
}

GameObject* World::Clone(const GameObject& original, Transform* parent, const Vector3* position,
                         const Quaternion* rotation) {
    // A count rather than a flag, so a clone made during another does not lift the outer hold.
    impl_->suspendAwake++;
    CloneMap map;
    GameObject* clone = CloneTree(original, parent, map);
    for (auto& [source, copy] : map) {
        auto* from = dynamic_cast<const Component*>(source);
        // The map also holds game objects, for which the cast gives null, and transforms, which
        // CloneTree has already filled.
        if (!from || dynamic_cast<const Transform*>(from)) continue;
        for (const FieldInfo* field : from->type().AllFields())
            if (field->copy) field->copy(*from, *static_cast<Component*>(copy), map);
    }
    clone->name_ = original.name_ + "(Clone)";
    Transform& t = *clone->transform_;
    // Position and rotation count only as a pair. Without them a parented clone keeps its local
    // values, while a parentless one takes the original's world pose: a child at local x 2 under a
    // plain parent at x 10 is copied to 12, not 2.
    if (position && rotation) {
        t.SetPositionAndRotation(*position, *rotation);
    } else if (!parent) {
        t.SetPositionAndRotation(original.transform_->position(), original.transform_->rotation());
    }
    // Fields, name and placement are final before the hold ends, so Awake sees the finished copy.
    impl_->suspendAwake--;
    SettleActive(*clone);
    if (CanAwaken(*clone)) AwakenTree(*clone);
    return clone;
}

// Nothing in a fresh clone is awake yet, so the flags can be set without running hooks.
void World::SettleActive(GameObject& object) {
    // Parents are settled before children, since each child reads its parent's flag: an object
    // with activeSelf_ set under an inactive parent ends up inactive.
    Transform* parent = object.transform_->parent();
    object.activeInHierarchy_ =
        object.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    for (Transform* child : object.transform_->children()) SettleActive(child->gameObject());
}

}  // namespace lintas
