// Component lifecycle: awakening, enabling and disabling, the start queue, hook lists, and
// destruction (deferred to the end of the frame, or after a delay).
#include <fmt/format.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/world_impl.h"

namespace lintas {

bool World::CanAwaken(const GameObject& object) const {
    // Awakening waits while suspendAwake is above zero or the object's scene is not loaded yet.
    return impl_->suspendAwake == 0 && object.scene_ && object.scene_->loaded_;
}

void World::OnComponentAttached(Component& c) {
    if (c.gameObject_->activeInHierarchy_ && CanAwaken(*c.gameObject_)) ActivateComponent(c);
}

void World::ActivateComponent(Component& c) {
    if (!c.awoken_) {
        // Set before the call, so an Awake that leads back here does not run a second time.
        c.awoken_ = true;
        c.Awake();
    }
    // Awake may have disabled the component or switched its object off, so the flags are read only
    // after it.
    if (c.enabled_ && !c.live_ && c.gameObject_->activeInHierarchy_) EnableComponent(c);
}

void World::DeactivateComponent(Component& c) {
    DisableComponent(c);
    // Runs even when DisableComponent returned early. Disabling a component by itself leaves its
    // routines alone; only deactivation and destruction stop them.
    StopRoutines(c, nullptr, 0);
}

void World::EnableComponent(Component& c) {
    if (c.live_) return;
    // Set before OnEnable, so a hook that enables the component again returns at the check above
    // instead of subscribing twice.
    c.live_ = true;
    Subscribe(c);
    // Switching off and on again before Start has run would queue the component twice without
    // startQueued_.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        impl_->pendingStarts.push_back(c.handle());
    }
    c.OnEnable();
}

void World::DisableComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    Unsubscribe(c);
    c.OnDisable();
}

void World::Subscribe(Component& c) {
    std::uint32_t hooks = c.type_->hooks;
    if (hooks & kHookFixedUpdate) impl_->fixedUpdate.Add(c);
    if (hooks & kHookUpdate) impl_->update.Add(c);
    if (hooks & kHookLateUpdate) impl_->lateUpdate.Add(c);
}

// Takes the component off all three lists whatever its type's hooks, and destruction calls it
// again after disabling, so Remove has to accept a component that is not listed.
void World::Unsubscribe(Component& c) {
    impl_->fixedUpdate.Remove(c);
    impl_->update.Remove(c);
    impl_->lateUpdate.Remove(c);
}

void World::RunPendingStarts() {
    // Start may enable further components; they start in the same pass.
    while (!impl_->pendingStarts.empty()) {
        // Taken out of the member first, because a Start that enables components pushes onto
        // pendingStarts while this batch is being walked.
        std::vector<HandleTable::Id> batch = std::move(impl_->pendingStarts);
        impl_->pendingStarts.clear();
        for (HandleTable::Id id : batch) {
            // The queue holds ids, not pointers: a component destroyed since it was queued
            // resolves to null and is skipped.
            auto* c = Resolve<Component>(id);
            if (!c) continue;
            c->startQueued_ = false;
            // Disabled again before its turn: queued anew on its next OnEnable.
            if (c->started_ || !c->live_) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

// Activation spreads down the tree until it meets an object whose own flag is off.
void World::RefreshActive(GameObject& object) {
    Transform* parent = object.transform_->parent();
    // An object with its own flag on under an inactive parent stays inactive, so switching it on
    // returns at the next line and touches nothing below it.
    bool active = object.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (active == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = active;
    Ref<GameObject> self(&object);
    auto& comps = object.components_;
    // Indexed, with the size read on every pass, since a hook may add components and move the
    // array.
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        if (active) {
            if (!object.activeInHierarchy_) break;  // a hook turned it off again
            if (CanAwaken(object)) ActivateComponent(c);
        } else if (c.awoken_) {
            DeactivateComponent(c);
        }
    }
    if (!self) return;
    // Hooks may reparent or destroy children during the walk, so it goes over a copy of the list,
    // held as Refs that read empty once a child is gone.
    std::vector<Ref<GameObject>> children;
    for (Transform* child : object.transform_->children())
        children.emplace_back(&child->gameObject());
    for (auto& child : children)
        if (child) RefreshActive(*child);
}

void World::AwakenTree(GameObject& object) {
    // Unlike RefreshActive, this changes no active flags: it awakens components on objects already
    // marked active. It does not ask CanAwaken, so that is up to the caller.
    if (!object.activeInHierarchy_) return;
    Ref<GameObject> self(&object);
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        if (!object.activeInHierarchy_) return;
        ActivateComponent(*object.components_[i]);
    }
    if (!self) return;
    std::vector<Ref<GameObject>> children;
    for (Transform* child : object.transform_->children())
        children.emplace_back(&child->gameObject());
    for (auto& child : children)
        if (child) AwakenTree(*child);
}

// ---- destruction ------------------------------------------------------------------------

void World::QueueDestroy(Object& object, float delay) {
    if (auto* t = dynamic_cast<Transform*>(&object)) {
        Log::Error(fmt::format("The Transform of '{}' cannot be destroyed; destroy the object",
                               t->name()));
        return;
    }
    if (delay > 0.f) {
        // destroyQueued_ stays off here, so the object can still be destroyed sooner; its handle
        // then resolves to null when the delay runs out.
        impl_->delayedDestroys.push_back({object.handle(), clock_.time + delay});
        return;
    }
    if (object.destroyQueued_) return;
    object.destroyQueued_ = true;
    impl_->destroyQueue.push_back(object.handle());
}

void World::DestroyNow(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        DestroyTree(*go);
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(c)) {
            QueueDestroy(*c, 0.f);  // logs the refusal
            return;
        }
        DestroyComponentNow(*c);
    }
}

namespace {
void CollectTree(GameObject& object, std::vector<GameObject*>& out) {
    // Parents come before their children in the list, which is why DestroyTree walks it backwards
    // to free children first.
    out.push_back(&object);
    for (Transform* child : object.transform().children()) CollectTree(child->gameObject(), out);
}
}  // namespace

// OnDisable for the whole tree, then OnDestroy for the whole tree, then the objects go,
// children before parents.
void World::DestroyTree(GameObject& root) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* go : tree) {
        // Makes QueueDestroy ignore this object if one of the hooks below asks for its destruction
        // again.
        go->destroyQueued_ = true;
        for (auto& c : go->components_) DeactivateComponent(*c);
    }
    for (GameObject* go : tree)
        for (auto& c : go->components_) {
            // Stopped once more, because an OnDisable hook in the first pass may have started a
            // routine on a component already handled.
            StopRoutines(*c, nullptr, 0);
            CancelInvokes(*c, nullptr);
            // OnDestroy pairs with Awake: a component that was never awoken gets neither.
            if (c->awoken_) c->OnDestroy();
        }
    // OnDestroy may have reparented or created objects: take the tree as it is now.
    tree.clear();
    CollectTree(root, tree);
    root.transform_->DetachFromParent();
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        // The last chance to clear the hook lists before the components are freed, in case
        // OnDestroy enabled one again.
        for (auto& c : (*it)->components_) Unsubscribe(*c);
        ForgetObject(**it);
    }
}

void World::DestroyComponentNow(Component& c) {
    DisableComponent(c);
    StopRoutines(c, nullptr, 0);
    CancelInvokes(c, nullptr);
    if (c.awoken_) c.OnDestroy();
    Unsubscribe(c);
    auto& list = c.gameObject_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    // Erasing drops the list's owning pointer, so `c` must not be used after this.
    if (it != list.end()) list.erase(it);
}

void World::ForgetObject(GameObject& object) {
    if (object.tag_ != "Untagged") {
        auto& list = impl_->tags[object.tag_];
        list.erase(std::remove(list.begin(), list.end(), &object), list.end());
    }
    std::size_t slot = static_cast<std::size_t>(object.worldSlot_);
    std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
    // The last object fills the gap: with five objects and slot 1 leaving, the one in slot 4 moves
    // to 1 and its worldSlot_ follows. When the leaving object is itself last, back() is already
    // null and must not be dereferenced.
    if (slot + 1 != objects_.size()) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->worldSlot_ = static_cast<int>(slot);
    }
    objects_.pop_back();
    // Freed only now, when objects_ has no hole and its slots are right again, in case the
    // destructors look at it.
    owned.reset();
}

void World::FlushDestroyed() {
    auto& delayed = impl_->delayedDestroys;
    for (std::size_t i = 0; i < delayed.size();) {
        // The small margin lets a due time that rounding put just above the clock count as
        // reached.
        if (clock_.time + 1e-6 >= delayed[i].due) {
            if (Object* o = HandleTable::Resolve(delayed[i].target)) QueueDestroy(*o, 0.f);
            // The last entry takes this place and `i` stays put, so that entry is checked next.
            delayed[i] = delayed.back();
            delayed.pop_back();
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more: keep going until the queue stays empty.
    while (!impl_->destroyQueue.empty()) {
        std::vector<HandleTable::Id> batch = std::move(impl_->destroyQueue);
        impl_->destroyQueue.clear();
        for (HandleTable::Id id : batch)
            if (Object* o = HandleTable::Resolve(id)) DestroyNow(*o);
    }
    for (auto it = scenes_.begin(); it != scenes_.end();) {
        Scene& scene = **it;
        if (!scene.unloading_) {
            ++it;
            continue;
        }
        // A copy, so the loop does not depend on scene.roots_ while its objects are being
        // destroyed.
        std::vector<GameObject*> roots = scene.roots_;
        for (GameObject* root : roots) DestroyTree(*root);
        if (activeScene_ == &scene) activeScene_ = nullptr;
        it = scenes_.erase(it);
    }
    // The first scene still loaded takes over; with none, activeScene_ stays null.
    if (!activeScene_)
        for (auto& s : scenes_)
            if (s->loaded_) {
                activeScene_ = s.get();
                break;
            }
}

}  // namespace lintas
