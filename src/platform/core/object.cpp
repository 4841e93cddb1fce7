// GameObject: tags, activation, components and messages by operation name.
#include "platform/core/object.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace lintas {

// transform_ stays null until the first Attach, and transform() dereferences it, so a Transform
// has to be attached before other code uses the object.
GameObject::GameObject(World& world, std::string_view name) : world_(&world), name_(name) {}

GameObject::~GameObject() {
    // Later components may refer to earlier ones (the Transform first of all) while they go.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string_view name, Scene* scene) {
    return World::Current().CreateGameObject(name, scene);
}

void GameObject::SetTag(std::string_view tag) {
    if (tag == tag_) return;
    // IndexTag runs when tag_ already holds the new tag, so the previous one is kept here and
    // handed over.
    std::string old = std::move(tag_);
    tag_ = tag;
    world_->IndexTag(*this, old);
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    world_->RefreshActive(*this);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        Log::Warning(fmt::format("Cannot add {} to '{}': the class cannot be made by name",
                                 type.name, name_));
        return nullptr;
    }
    return Attach(type.create(), type);
}

// Takes ownership. A second Transform is refused: the new component dies with the unique_ptr on
// return and the caller gets the existing one.
Component* GameObject::Attach(std::unique_ptr<Component> component, const TypeInfo& type) {
    if (&type == &TypeOf<Transform>() && transform_) {
        Log::Error(fmt::format("'{}' already has a Transform; an object has exactly one", name_));
        return transform_;
    }
    Component* c = component.get();
    // The owner and type are set before OnComponentAttached, so code run from there can already
    // use both.
    c->gameObject_ = this;
    c->type_ = &type;
    components_.push_back(std::move(component));
    // The first component attached is taken to be the Transform with no type check, so the
    // Transform must come first.
    if (!transform_) transform_ = static_cast<Transform*>(c);
    world_->OnComponentAttached(*c);
    return c;
}

// Matches base class names too, by walking each component's TypeInfo chain, and returns the first
// hit in attach order.
Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    for (auto& c : components_)
        for (const TypeInfo* t = &c->type(); t; t = t->base)
            if (t->name == typeName) return c.get();
    return nullptr;
}

void GameObject::SendMessage(std::string_view operation, const Arg& arg) {
    // Receivers may add or destroy components: walk a snapshot of handles.
    std::vector<Ref<Component>> receivers;
    for (auto& c : components_) receivers.emplace_back(c.get());
    // Components added by a receiver are not in the snapshot, so they miss this message.
    for (auto& ref : receivers) {
        Component* c = ref.get();
        if (!c) continue;
        const OperationInfo* op = c->type().FindOperation(operation);
        if (!op) continue;
        // A fresh error for each receiver: argument conversion gives up if the text is already
        // set, so one failure must not carry over to the next component.
        std::string error;
        if (op->makeRoutine) {
            Routine routine = op->makeRoutine(*c, arg, error);
            // On a bad argument makeRoutine returns an empty Routine and sets error, so nothing is
            // started.
            if (error.empty()) c->StartCoroutine(operation, std::move(routine));
        } else {
            op->call(*c, arg, error);
        }
        if (!error.empty())
            Log::Warning(fmt::format("{}.{} on '{}': {}", c->type().name, operation, name_, error));
    }
}

void GameObject::BroadcastMessage(std::string_view operation, const Arg& arg) {
    // A receiver may destroy this object, so transform_ is read only after the handle has been
    // checked.
    Ref<GameObject> self(this);
    SendMessage(operation, arg);
    if (!self) return;
    // The children are listed after this object's own receivers have run, so children they add are
    // included; handles cover those destroyed by an earlier sibling's receivers.
    std::vector<Ref<GameObject>> children;
    for (Transform* child : transform_->children()) children.emplace_back(&child->gameObject());
    for (auto& child : children)
        if (child) child->BroadcastMessage(operation, arg);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return World::Current().FindWithTag(tag);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    return World::Current().FindGameObjectsWithTag(tag);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    return World::Current().Find(nameOrPath);
}

}  // namespace lintas
