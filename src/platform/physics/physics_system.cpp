// Physics system: scene-to-Bullet bookkeeping, the fixed step and trigger delivery.
#include "platform/physics/physics_system.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/frame_profile.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/physics_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

namespace lintas {
namespace {

// One entry per world, written by the system's constructor and erased by its destructor. Being a
// local static, the map is built on first use, so it does not depend on the order in which globals
// are set up.
std::unordered_map<const World*, PhysicsSystem*>& Systems() {
    static std::unordered_map<const World*, PhysicsSystem*> systems;
    return systems;
}

// Kinematic bodies are placed by the scene; Bullet reads their pose from here.
class KinematicPose final : public btMotionState {
public:
    void getWorldTransform(btTransform& out) const override { out = pose; }
    // Dynamic bodies carry this motion state too, and Bullet would report their new pose here.
    // PullBodies reads it from the body instead, so nothing is stored.
    void setWorldTransform(const btTransform&) override {}
    btTransform pose = btTransform::getIdentity();
};

// Scale is left out because a btTransform cannot hold it; it goes into the shape through
// BuildShape instead.
btTransform PoseOf(const Transform& t) {
    return btTransform(ToBullet(t.rotation()), ToBullet(t.position()));
}

// Removes all entries equal to item, keeps the order of the rest and does nothing when there is
// none, so callers need not check first.
template <class T>
void EraseOne(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Keeps the dirty lists free of repeats, so that a collider changed five times before a sync is
// rebuilt once.
template <class T>
void PushUnique(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// The search starts at the component's own object, so a body beside it counts. Disabled bodies are
// passed over: a collider under a disabled body that sits under a live one belongs to the live
// one. Null means static geometry, or a wheel with nothing to push.
Rigidbody* LiveBodyAbove(const Component& c, const PhysicsSystem* system) {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
        if (rb && rb->isActiveAndEnabled() && PhysicsSystem::Of(rb->world()) == system) return rb;
    }
    return nullptr;
}

// Place and RebuildBody store the owner as a PhysicsOwner pointer, and it must be read back as
// that same type: a PhysicsCollider has two bases, so its own address may differ from that of its
// PhysicsOwner part.
Collider* ColliderOf(const btCollisionObject* object, int child) {
    PhysicsTag* tag = PhysicsWorld::TagOf(object);
    return tag && tag->owner ? static_cast<PhysicsOwner*>(tag->owner)->ColliderForChild(child)
                             : nullptr;
}

Rigidbody* BodyOf(const Collider& c) {
    auto* pc = dynamic_cast<const PhysicsCollider*>(&c);
    return pc ? pc->attachedRigidbody() : nullptr;
}

enum class TriggerEvent { Enter, Stay, Exit };

void CallHook(TriggerEvent event, Component& c, Collider& other) {
    switch (event) {
        case TriggerEvent::Enter:
            c.OnTriggerEnter(other);
            break;
        case TriggerEvent::Stay:
            c.OnTriggerStay(other);
            break;
        case TriggerEvent::Exit:
            c.OnTriggerExit(other);
            break;
    }
}

void DeliverTo(TriggerEvent event, GameObject& receiver, Collider& other) {
    // An object that is inactive in the hierarchy hears nothing, Exit included.
    if (!receiver.activeInHierarchy()) return;
    // A hook may add components; walk a copy.
    std::vector<Component*> components;
    components.reserve(receiver.components().size());
    for (auto& c : receiver.components()) components.push_back(c.get());
    for (Component* c : components) CallHook(event, *c, other);
}

// Tells the components of the collider's object and, when it rides on a rigid body of
// another object, that object's components too.
void DeliverTrigger(TriggerEvent event, Collider& receiver, Collider& other) {
    GameObject& own = receiver.gameObject();
    DeliverTo(event, own, other);
    // Without the comparison, a collider on the body's own object would have each event delivered
    // twice to the same components.
    if (Rigidbody* rb = BodyOf(receiver); rb && &rb->gameObject() != &own)
        DeliverTo(event, rb->gameObject(), other);
}

}  // namespace

PhysicsSystem::PhysicsSystem(World& world) : world_(world) {
    // The entry must exist before AdoptExisting runs: adding a wheel searches for its body at
    // once, and LiveBodyAbove accepts a body only if Of finds this system for its world.
    Systems()[&world] = this;
    world_.AddSystem(*this);
    AdoptExisting();
}

// Components enabled before the system existed join now, bodies first.
void PhysicsSystem::AdoptExisting() {
    std::vector<Component*> live;
    for (Scene* scene : world_.scenes())
        for (GameObject* root : scene->rootGameObjects())
            for (Component* c : root->GetComponentsInChildren<Component>())
                if (c->isActiveAndEnabled()) live.push_back(c);
    for (Component* c : live)
        if (auto* rb = dynamic_cast<Rigidbody*>(c)) Add(*rb);
    for (Component* c : live)
        if (auto* pc = dynamic_cast<PhysicsCollider*>(c)) Add(*pc);
    // Adding a body has already taken in the wheels it found below it, and Add returns early for
    // those. This pass picks up the remaining ones.
    for (Component* c : live)
        if (auto* w = dynamic_cast<WheelCollider*>(c)) Add(*w);
}

PhysicsSystem::~PhysicsSystem() {
    world_.RemoveSystem(*this);
    // Bullet keeps bare pointers to the objects, so they leave its world before they are freed.
    // Clearing system_ keeps a later OnDisable or destructor of the collider from calling into a
    // system that is gone. No Exit hooks are sent here.
    for (PhysicsCollider* c : colliders_) {
        if (c->object_) bullet_.Remove(c->object_.get());
        c->object_.reset();
        c->system_ = nullptr;
        c->touching_.clear();
    }
    triggers_.clear();
    for (Rigidbody* rb : bodies_) {
        DropBody(*rb);
        rb->system_ = nullptr;
    }
    Systems().erase(&world_);
}

PhysicsSystem* PhysicsSystem::Of(const World& world) {
    auto it = Systems().find(&world);
    return it == Systems().end() ? nullptr : it->second;
}

// ---- membership ----------------------------------------------------------------------------

void PhysicsSystem::Add(PhysicsCollider& c) {
    if (c.system_ == this) return;
    c.system_ = this;
    colliders_.push_back(&c);
    // Nothing is built yet. The collider reaches Bullet at the next ApplyStructure, so several
    // changes before a sync cost one build.
    MarkDirty(c);
}

void PhysicsSystem::Remove(PhysicsCollider& c) {
    if (c.system_ != this) return;
    // Runs while the collider is still registered, and sends the Exit hooks. Those may mark it
    // dirty again, which is why the dirty list is cleaned afterwards; a stale pointer would
    // otherwise stay in it.
    Unplace(c);
    EraseOne(colliders_, &c);
    EraseOne(dirtyColliders_, &c);
    c.system_ = nullptr;
}

void PhysicsSystem::MarkDirty(PhysicsCollider& c) {
    PushUnique(dirtyColliders_, &c);
}

void PhysicsSystem::Forget(PhysicsCollider& c) {
    // The path for a collider under destruction, so ExitAll is left out. Triggers that still list
    // it hold a Ref, and UpdateTriggers skips those that have become empty.
    RemoveObject(c);
    c.touching_.clear();
    // Queuing is enough: the body's part owns the shape it was built with, so the compound stays
    // valid until the rebuild.
    if (Rigidbody* rb = c.body_.get(); rb && rb->system_ == this) MarkDirty(*rb);
    EraseOne(colliders_, &c);
    EraseOne(dirtyColliders_, &c);
    c.system_ = nullptr;
}

void PhysicsSystem::Add(Rigidbody& rb) {
    if (rb.system_ == this) return;
    rb.system_ = this;
    bodies_.push_back(&rb);
    MarkDirty(rb);
    // Colliders below now move with this body; wheels now push it.
    for (PhysicsCollider* c : rb.GetComponentsInChildren<PhysicsCollider>())
        if (c->system_ == this) MarkDirty(*c);
    // Taking a wheel out and adding it again makes it search for its nearest body afresh, so one
    // that pushed a body further up moves over to this one. Its grounded state is reset on the
    // way.
    for (WheelCollider* w : rb.GetComponentsInChildren<WheelCollider>()) {
        Remove(*w);
        Add(*w);
    }
}

void PhysicsSystem::Remove(Rigidbody& rb) {
    if (rb.system_ != this) return;
    DropBody(rb);
    EraseOne(bodies_, &rb);
    EraseOne(dirtyBodies_, &rb);
    rb.system_ = nullptr;
    // These colliders lost their Bullet form together with the body. Once queued, Place attaches
    // them to the next live body above or, if there is none, makes them static.
    for (PhysicsCollider* c : colliders_)
        if (c->body_.get() == &rb) MarkDirty(*c);
    // Remove takes the wheel out of rb.wheels_, so the loop has to walk a copy.
    std::vector<WheelCollider*> wheels = rb.wheels_;
    for (WheelCollider* w : wheels) {
        Remove(*w);
        if (w->isActiveAndEnabled()) Add(*w);
    }
}

void PhysicsSystem::MarkDirty(Rigidbody& rb) {
    PushUnique(dirtyBodies_, &rb);
}

void PhysicsSystem::Add(WheelCollider& w) {
    if (std::find(wheels_.begin(), wheels_.end(), &w) != wheels_.end()) return;
    wheels_.push_back(&w);
    Rigidbody* rb = LiveBodyAbove(w, this);
    w.body_ = rb;
    // A wheel without a body stays in wheels_ but is not simulated, since StepWheels goes through
    // the lists of the bodies. Adding a body above it later puts that right.
    if (rb) rb->wheels_.push_back(&w);
}

void PhysicsSystem::Remove(WheelCollider& w) {
    EraseOne(wheels_, &w);
    if (Rigidbody* rb = w.body_.get()) EraseOne(rb->wheels_, &w);
    w.body_ = nullptr;
    // The contact is cleared as well, so a wheel taken out does not go on reporting ground it
    // touched earlier.
    w.state_.grounded = false;
    w.ground_ = nullptr;
}

// ---- structure -----------------------------------------------------------------------------

void PhysicsSystem::ApplyStructure() {
    // Colliders go first because placing them marks bodies for rebuilding, which then happens in
    // the same round. The lists are swapped out before they are walked, since Exit hooks sent by
    // Unplace may queue more work; the loop runs until both are empty.
    while (!dirtyColliders_.empty() || !dirtyBodies_.empty()) {
        std::vector<PhysicsCollider*> colliders;
        colliders.swap(dirtyColliders_);
        for (PhysicsCollider* c : colliders) {
            Unplace(*c);
            Place(*c);
        }
        std::vector<Rigidbody*> bodies;
        bodies.swap(dirtyBodies_);
        for (Rigidbody* rb : bodies) RebuildBody(*rb);
    }
}

void PhysicsSystem::Place(PhysicsCollider& c) {
    Rigidbody* rb = LiveBodyAbove(c, this);
    c.body_ = rb;
    if (!c.isActiveAndEnabled()) return;
    // A solid collider under a body gets no object of its own; RebuildBody makes its shape a part
    // of the compound. A trigger always goes on to get its own ghost, even when it rides on a
    // body.
    if (!c.isTrigger() && rb) {
        MarkDirty(*rb);
        return;
    }
    c.shape_ = c.BuildShape(c.transform().lossyScale());
    // The collider stays registered and is tried again the next time it is marked dirty.
    if (!c.shape_) {
        Log::Warning("Collider on '" + c.name() + "' has no usable shape and is left out");
        return;
    }
    // The last flag says whether it rides on a body. Only triggers get here with a body, so a tag
    // that is attached and not a trigger belongs to a Rigidbody, and CollectContacts relies on
    // that for its cast.
    c.tag_ = {static_cast<PhysicsOwner*>(&c), c.gameObject().layer(), c.isTrigger(), rb != nullptr};
    if (c.isTrigger()) {
        auto ghost = std::make_unique<btPairCachingGhostObject>();
        ghost->setCollisionShape(c.shape_.shape.get());
        ghost->setWorldTransform(PoseOf(c.transform()) * c.shape_.offset);
        bullet_.AddTrigger(ghost.get(), &c.tag_);
        c.object_ = std::move(ghost);
        triggers_.push_back(&c);
    } else {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(c.shape_.shape.get());
        object->setWorldTransform(PoseOf(c.transform()) * c.shape_.offset);
        if (const auto& m = c.sharedMaterial()) {
            object->setFriction(m->dynamicFriction);
            object->setRestitution(m->bounciness);
        } else {
            object->setFriction(0.6f);
        }
        bullet_.AddStatic(object.get(), &c.tag_);
        c.object_ = std::move(object);
    }
    // Records the pose just used, so PushCollider does not push the same one again.
    c.seenChange_ = c.transform().changeCount();
}

void PhysicsSystem::RemoveObject(PhysicsCollider& c) {
    if (!c.object_) return;
    bullet_.Remove(c.object_.get());
    c.object_.reset();
    // Asks the tag, which holds the kind the object was placed with. The collider's own isTrigger
    // may have been switched since, and would then leave a stale pointer in triggers_ or search it
    // for nothing.
    if (c.tag_.isTrigger) EraseOne(triggers_, &c);
}

void PhysicsSystem::Unplace(PhysicsCollider& c) {
    RemoveObject(c);
    // The shape goes after the object, which points at it without owning it.
    c.shape_ = {};
    // Any rebuild passes through here, so changing a collider's shape inside a trigger gives an
    // Exit now and an Enter at the next trigger update, if they still overlap.
    ExitAll(c);
    if (Rigidbody* rb = c.body_.get(); rb && rb->system_ == this) MarkDirty(*rb);
}

void PhysicsSystem::DropBody(Rigidbody& rb) {
    if (!rb.body_) return;
    // The velocities are kept for RebuildBody, so adding or changing a collider does not stop a
    // moving body.
    rb.pendingVelocity_ = FromBullet(rb.body_->getLinearVelocity());
    rb.pendingAngularVelocity_ = FromBullet(rb.body_->getAngularVelocity());
    // Taken apart from the outside in: first out of the world, then the body, then the motion
    // state and compound it points to, and last the parts that own the child shapes.
    bullet_.Remove(rb.body_.get());
    rb.body_.reset();
    rb.motion_.reset();
    rb.compound_.reset();
    rb.parts_.clear();
}

void PhysicsSystem::RebuildBody(Rigidbody& rb) {
    DropBody(rb);
    // A body that is disabled or has left the system ends up with no Bullet body at all.
    if (!rb.isActiveAndEnabled() || rb.system_ != this) return;
    const Transform& bodyT = rb.transform();
    const Quaternion inv = Quaternion::Inverse(bodyT.rotation());

    // Parts: live solid colliders at or below the body that have no nearer body of their own.
    rb.compound_ = std::make_unique<btCompoundShape>(false);
    std::vector<btTransform> placements;
    btVector3 weighted(0, 0, 0);
    float totalWeight = 0.f;
    for (PhysicsCollider* c : rb.GetComponentsInChildren<PhysicsCollider>()) {
        if (c->system_ != this || !c->isActiveAndEnabled() || c->isTrigger()) continue;
        // The search below rb also finds colliders that belong to a nearer live body; these are
        // left to that body.
        if (LiveBodyAbove(*c, this) != &rb) continue;
        BuiltShape shape = c->BuildShape(c->transform().lossyScale());
        if (!shape) continue;
        if (!rb.kinematic_ && shape.shape->isConcave())
            Log::Warning("Collider on '" + c->name() +
                         "' is a triangle mesh on a moving body: make it convex to collide");
        const Transform& t = c->transform();
        // The pose relative to the body's object, in world units and without scale, as the shape
        // is already built at world scale. With an unturned body at (10, 0, 0), a collider at (12,
        // 1, 0) gets (2, 1, 0).
        const btTransform local(ToBullet(inv * t.rotation()),
                                ToBullet(inv * (t.position() - bodyT.position())));
        const btTransform placed = local * shape.offset;
        btVector3 lo, hi;
        shape.shape->getAabb(placed, lo, hi);
        const btVector3 size = hi - lo;
        // Each part weighs as much as the volume of its box, with a small floor so that a flat
        // shape still counts. Boxes of volume 1 at x = 0 and volume 3 at x = 4 put the centre at
        // (0 + 12) / 4 = 3.
        const float weight = std::max(1e-6f, size.x() * size.y() * size.z());
        weighted += (lo + hi) * 0.5f * weight;
        totalWeight += weight;
        placements.push_back(placed);
        c->body_ = &rb;
        rb.parts_.push_back({c, std::move(shape)});
    }
    if (rb.autoCenterOfMass_)
        rb.centerOfMass_ = totalWeight > 0.f ? FromBullet(weighted / totalWeight) : Vector3::zero();
    // Bullet takes a body's origin as its centre of mass, so the children are stored relative to
    // it. This must follow the automatic centre above, which may have just changed the value.
    const btTransform toCom = rb.ObjectToBody().inverse();
    for (size_t i = 0; i < rb.parts_.size(); ++i)
        rb.compound_->addChildShape(toCom * placements[i], rb.parts_[i].shape.shape.get());

    auto motion = std::make_unique<KinematicPose>();
    motion->pose = PoseOf(bodyT) * rb.ObjectToBody();
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, motion.get(), rb.compound_.get());
    rb.body_ = std::make_unique<btRigidBody>(info);
    rb.motion_ = std::move(motion);
    btRigidBody& body = *rb.body_;
    body.setWorldTransform(static_cast<KinematicPose*>(rb.motion_.get())->pose);
    body.setInterpolationWorldTransform(body.getWorldTransform());
    // A Bullet body has one friction and one restitution, so the first part's material speaks for
    // the whole compound.
    if (!rb.parts_.empty()) {
        if (const auto& m = rb.parts_.front().collider->sharedMaterial()) {
            body.setFriction(m->dynamicFriction);
            body.setRestitution(m->bounciness);
        } else {
            body.setFriction(0.6f);
        }
    }
    body.setSleepingThresholds(0.05f, 0.05f);
    if (rb.kinematic_) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet stops reading the pose of a kinematic body that has fallen asleep, so this one is
        // kept awake to follow the scene.
        body.setActivationState(DISABLE_DEACTIVATION);
    }
    rb.tag_ = {static_cast<PhysicsOwner*>(&rb), rb.gameObject().layer(), false, true};
    bullet_.AddBody(&body, &rb.tag_);
    // Comes after AddBody because Bullet gives a body the world's gravity when it is added, which
    // would overwrite a value set earlier.
    rb.ApplyDynamicsSettings();
    if (!rb.kinematic_) {
        body.setLinearVelocity(ToBullet(rb.pendingVelocity_));
        body.setAngularVelocity(ToBullet(rb.pendingAngularVelocity_));
    }
    // Both poses start equal, so drawing does not blend in from a place the body was at before the
    // rebuild.
    rb.current_ = rb.previous_ = {bodyT.position(), bodyT.rotation()};
    rb.seenChange_ = bodyT.changeCount();
}

// ---- the step ------------------------------------------------------------------------------

void PhysicsSystem::SyncScene() {
    // Structure comes first, so that transforms are pushed to objects that exist and are current.
    ApplyStructure();
    PushTransforms();
    syncedFrame_ = world_.clock().frameCount;
}

void PhysicsSystem::SyncForQuery() {
    // Once a frame has been synced, later queries in it pick up added, removed or reshaped
    // colliders, but not plain transform moves made since; those wait for the next full sync.
    if (syncedFrame_ == world_.clock().frameCount) {
        ApplyStructure();
    } else {
        SyncScene();
    }
}

void PhysicsSystem::FixedStep() {
    ProfileScope profile(FramePart::kPhysics);
    const float dt = world_.clock().fixedDeltaTime;
    SyncScene();
    // Wheels act on the bodies before Bullet moves them. After the step the transforms are written
    // back before contacts and triggers are handled, so the hooks see objects where the step left
    // them.
    StepWheels(dt);
    // Impacts are told by the speed things met at, not what is left after the push apart.
    for (Rigidbody* rb : bodies_) {
        if (!rb->reportContacts_ || !rb->body_) continue;
        rb->stepVelocity_ = rb->body_->getLinearVelocity();
        rb->stepAngularVelocity_ = rb->body_->getAngularVelocity();
    }
    bullet_.Step(dt);
    PullBodies();
    CollectContacts();
    UpdateTriggers();
}

void PhysicsSystem::PushTransforms() {
    for (Rigidbody* rb : bodies_) PushBody(*rb);
    for (PhysicsCollider* c : colliders_) PushCollider(*c);
}

void PhysicsSystem::PushBody(Rigidbody& rb) {
    if (!rb.body_) return;
    btRigidBody& body = *rb.body_;
    // Checked before the early return for unmoved bodies, since a layer can change without a move.
    if (rb.gameObject().layer() != rb.tag_.layer) {
        rb.tag_.layer = rb.gameObject().layer();
        bullet_.RefreshFilter(&body);
    }
    const Transform& t = rb.transform();
    const std::uint64_t change = t.changeCount();
    // PullBodies and RebuildBody record the count after their own work, so a difference here means
    // that something else moved the object.
    if (change == rb.seenChange_) return;
    rb.seenChange_ = change;
    const btTransform pose = PoseOf(t) * rb.ObjectToBody();
    static_cast<KinematicPose*>(rb.motion_.get())->pose = pose;
    if (rb.kinematic_) return;  // Bullet moves it there during the step
    // Moved by hand: jump there, keeping the velocity, and draw it there at once.
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    // A sleeping body would otherwise hang at the new place, even with nothing under it.
    body.activate();
    rb.current_ = rb.previous_ = {t.position(), t.rotation()};
}

void PhysicsSystem::PushCollider(PhysicsCollider& c) {
    // Solid colliders on a body stop here, as they have no object of their own and move with the
    // compound.
    if (!c.object_) return;
    if (c.gameObject().layer() != c.tag_.layer) {
        c.tag_.layer = c.gameObject().layer();
        bullet_.RefreshFilter(c.object_.get());
    }
    const std::uint64_t change = c.transform().changeCount();
    if (change == c.seenChange_) return;
    c.seenChange_ = change;
    c.object_->setWorldTransform(PoseOf(c.transform()) * c.shape_.offset);
    // Refreshes the box at once, so a query made before the next step does not look for the object
    // in its old place.
    bullet_.UpdateBounds(c.object_.get());
}

void PhysicsSystem::StepWheels(float dt) {
    std::vector<WheelSim> sims;
    std::vector<WheelCollider*> live;
    std::vector<btCollisionObject*> nearby;
    for (Rigidbody* rb : bodies_) {
        if (!rb->body_ || rb->wheels_.empty()) continue;
        btRigidBody& body = *rb->body_;
        if (!body.isActive()) continue;  // asleep: the wheels keep what they found
        sims.clear();
        live.clear();
        // Starts as an inside-out box, so the first wheel's points set both corners. The finished
        // box spans the rays of all live wheels on this body.
        btVector3 lo(SIMD_INFINITY, SIMD_INFINITY, SIMD_INFINITY), hi = -lo;
        for (WheelCollider* w : rb->wheels_) {
            if (!w->isActiveAndEnabled()) continue;
            const Transform& t = w->transform();
            WheelSim sim;
            sim.settings = &w->settings;
            // Points at the collider's own state, so what the solver writes there needs no copying
            // back.
            sim.state = &w->state_;
            sim.motorTorque = w->motorTorque_;
            sim.brakeTorque = w->brakeTorque_;
            sim.drivelineInertia = w->drivelineInertia_;
            const Quaternion rotation = t.rotation();
            const Vector3 up = rotation * Vector3::up();
            // The steering turn is applied after the object's rotation and about its own up axis,
            // so it stays right on a slope. At angle 0 forward is unchanged.
            const Vector3 forward =
                Quaternion::AngleAxis(w->steerAngle_, up) * (rotation * Vector3::forward());
            w->forwardDir_ = forward;
            sim.frame = {ToBullet(t.TransformPoint(w->center)), ToBullet(up), ToBullet(forward)};
            const btVector3 end = WheelRayEnd(sim);
            lo.setMin(sim.frame.mount);
            lo.setMin(end);
            hi.setMax(sim.frame.mount);
            hi.setMax(end);
            sims.push_back(sim);
            live.push_back(w);
        }
        if (sims.empty()) continue;
        // One look-up for the ground under all wheels; layer as the body's own.
        const CastFilter filter{bullet_.matrix().Row(rb->gameObject().layer()), &body, false};
        bullet_.CollectInBox(lo, hi, filter, nearby);
        // sims and live are filled side by side, so index i means the same wheel in both.
        for (size_t i = 0; i < sims.size(); ++i) {
            WheelSim& sim = sims[i];
            WheelCollider* w = live[i];
            WorldHit hit;
            // Cleared before the cast, so a wheel that has left the ground does not keep the
            // collider it last stood on.
            w->ground_ = nullptr;
            if (bullet_.RaycastAmong(nearby, sim.frame.mount, WheelRayEnd(sim), filter, hit)) {
                Collider* ground = ColliderOf(hit.object, hit.childIndex);
                auto* pc = dynamic_cast<PhysicsCollider*>(ground);
                // Ground without a material, or of another collider kind, counts as grip 1.
                const float grip = pc && pc->sharedMaterial() ? pc->sharedMaterial()->grip : 1.f;
                sim.ground = {true, hit.distance, hit.point, hit.normal, hit.object, grip};
                w->ground_ = ground;
            }
        }
        const btVector3 gravity = rb->useGravity_ ? bullet_.gravity() : btVector3(0, 0, 0);
        // The wheels of a body are solved in one call, after all their rays are done, so the
        // solver has the ground under each of them at hand.
        SolveWheels(body, sims, gravity, dt);
    }
}

void PhysicsSystem::PullBodies() {
    for (Rigidbody* rb : bodies_) {
        if (!rb->body_) continue;
        Transform& t = rb->transform();
        rb->previous_ = rb->current_;
        // The scene places kinematic bodies, and sleeping ones do not move, so the transform is
        // read and not written. Once asleep, previous_ catches up with current_ on the next step
        // and the drawn pose comes to rest.
        if (rb->kinematic_ || !rb->body_->isActive()) {
            rb->current_ = {t.position(), t.rotation()};
            continue;
        }
        // Bullet's pose is that of the centre of mass; the inverse offset leads back to the
        // object's own position.
        const btTransform pose = rb->body_->getWorldTransform() * rb->ObjectToBody().inverse();
        const Vector3 p = FromBullet(pose.getOrigin());
        const Quaternion q = FromBullet(pose.getRotation());
        t.SetPositionAndRotation(p, q);
        rb->current_ = {p, q};
        // Taken after the write above, so PushBody and RenderMatrix do not mistake the system's
        // own move for one made by hand.
        rb->seenChange_ = t.changeCount();
    }
}

void PhysicsSystem::CollectContacts() {
    std::vector<Rigidbody*> reporting;
    for (Rigidbody* rb : bodies_) {
        if (!rb->reportContacts_ || !rb->body_) continue;
        rb->contacts_.clear();
        reporting.push_back(rb);
    }
    if (reporting.empty()) return;
    btDispatcher* dispatcher = bullet_.dynamics().getDispatcher();
    for (int m = 0; m < dispatcher->getNumManifolds(); ++m) {
        btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
        if (manifold->getNumContacts() == 0) continue;
        // Looked at from both sides, so when two reporting bodies meet, each gets an entry from
        // its own point of view.
        for (int side = 0; side < 2; ++side) {
            const btCollisionObject* self = side == 0 ? manifold->getBody0() : manifold->getBody1();
            const btCollisionObject* other =
                side == 0 ? manifold->getBody1() : manifold->getBody0();
            auto* tag = PhysicsWorld::TagOf(self);
            // A tag that is attached and not a trigger is set up only by RebuildBody, so the owner
            // cast to Rigidbody on the next line holds.
            if (!tag || !tag->attachedToBody || tag->isTrigger) continue;
            auto* rb = static_cast<Rigidbody*>(static_cast<PhysicsOwner*>(tag->owner));
            if (std::find(reporting.begin(), reporting.end(), rb) == reporting.end()) continue;
            // The strongest point stands for the manifold.
            int best = 0;
            for (int i = 1; i < manifold->getNumContacts(); ++i)
                if (manifold->getContactPoint(i).getAppliedImpulse() >
                    manifold->getContactPoint(best).getAppliedImpulse())
                    best = i;
            const btManifoldPoint& cp = manifold->getContactPoint(best);
            const int otherChild = side == 0 ? cp.m_index1 : cp.m_index0;
            const bool otherCompound = other->getCollisionShape()->isCompound();
            ContactPoint out;
            // The child index names the collider within a compound. For a plain object there is no
            // child, and -1 is passed.
            out.other = ColliderOf(other, otherCompound ? otherChild : -1);
            const btVector3 point = side == 0 ? cp.getPositionWorldOnA() : cp.getPositionWorldOnB();
            out.point = FromBullet(point);
            // Bullet's normal points from B towards A. Flipping it for side B makes it point
            // towards the reporting body in both cases.
            out.normal = FromBullet(side == 0 ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB);
            btVector3 otherVel(0, 0, 0);
            // Static objects are not rigid bodies, so upcast gives null and their velocity stays
            // zero.
            if (const btRigidBody* ob = btRigidBody::upcast(other))
                otherVel = ob->getVelocityInLocalPoint(point - ob->getCenterOfMassPosition());
            // The speed of the contact point, not of the centre: turning at (0, 2, 0), a point at
            // (1, 0, 0) from the centre adds (0, 0, -2).
            const btVector3 selfVel =
                rb->stepVelocity_ +
                rb->stepAngularVelocity_.cross(point - rb->body_->getCenterOfMassPosition());
            out.relativeVelocity = FromBullet(selfVel - otherVel);
            out.impulse = cp.getAppliedImpulse();
            rb->contacts_.push_back(out);
        }
    }
    for (Rigidbody* rb : reporting) {
        std::vector<int> now;
        for (ContactPoint& cp : rb->contacts_) {
            const int id = cp.other ? cp.other->instanceId() : 0;
            // Compared with the list of the step before, which is replaced only after the loop, so
            // two contacts with the same new collider are both marked new. Contacts without a
            // collider share the id 0.
            cp.isNew = std::find(rb->touchedBefore_.begin(), rb->touchedBefore_.end(), id) ==
                       rb->touchedBefore_.end();
            now.push_back(id);
        }
        rb->touchedBefore_ = std::move(now);
    }
}

void PhysicsSystem::UpdateTriggers() {
    const std::vector<PhysicsCollider*> triggers = triggers_;  // a hook may add or remove some
    std::vector<TriggerContact> contacts;
    for (PhysicsCollider* c : triggers) {
        const Ref<Collider> self(c);
        if (!self || c->system_ != this || !c->object_) continue;  // removed by an earlier hook
        bullet_.TriggerContacts(static_cast<btPairCachingGhostObject*>(c->object_.get()), contacts);
        std::vector<Ref<Collider>> now;
        for (const TriggerContact& tc : contacts) {
            Collider* other = ColliderOf(tc.object, tc.childIndex);
            if (!other || other == c) continue;
            // A trigger riding on a body ignores that body's own colliders, which would otherwise
            // sit inside it for good.
            if (c->attachedRigidbody() && BodyOf(*other) == c->attachedRigidbody()) continue;
            // Lists a collider once even if Bullet reports it several times, so its hooks are
            // called once a step.
            if (std::find(now.begin(), now.end(), Ref<Collider>(other)) == now.end())
                now.push_back(other);
        }
        // The new list is stored before any hook runs, so a hook that removes a collider edits the
        // current one. With A and B inside before and B and C now, B gets Stay, C gets Enter and A
        // gets Exit.
        std::vector<Ref<Collider>> before = std::move(c->touching_);
        c->touching_ = now;
        for (const Ref<Collider>& o : now) {
            const bool stayed = std::find(before.begin(), before.end(), o) != before.end();
            const TriggerEvent ev = stayed ? TriggerEvent::Stay : TriggerEvent::Enter;
            if (!self || !o) break;
            DeliverTrigger(ev, *c, *o);
            // Another trigger tells its own side from its own update.
            if (o && self && !o->isTrigger()) DeliverTrigger(ev, *o, *c);
        }
        for (const Ref<Collider>& o : before) {
            // A collider destroyed in the meantime gets no Exit, as there is nothing left to hand
            // to the hooks.
            if (!self || !o) continue;
            if (std::find(now.begin(), now.end(), o) != now.end()) continue;
            DeliverTrigger(TriggerEvent::Exit, *c, *o);
            if (o && self && !o->isTrigger()) DeliverTrigger(TriggerEvent::Exit, *o, *c);
        }
    }
}

void PhysicsSystem::ExitAll(PhysicsCollider& c) {
    const Ref<Collider> self(&c);
    // Moved out before any hook is called, so a hook that leads back here finds an empty list and
    // does not send the same Exit twice.
    std::vector<Ref<Collider>> inside = std::move(c.touching_);
    c.touching_.clear();
    for (const Ref<Collider>& o : inside) {
        if (!o || !self) continue;
        DeliverTrigger(TriggerEvent::Exit, c, *o);
        if (o && self && !o->isTrigger()) DeliverTrigger(TriggerEvent::Exit, *o, c);
    }
    // Volumes that had this collider inside.
    const std::vector<PhysicsCollider*> triggers = triggers_;
    for (PhysicsCollider* t : triggers) {
        // The collider's own list was dealt with above, and a volume that an earlier hook took out
        // of the system is passed over.
        if (t == &c || t->system_ != this) continue;
        auto it = std::find(t->touching_.begin(), t->touching_.end(), self);
        if (it == t->touching_.end()) continue;
        // Erased before the hooks, so the next trigger update does not count this collider as
        // still inside and would tell a new overlap as Enter.
        t->touching_.erase(it);
        if (!self) break;
        DeliverTrigger(TriggerEvent::Exit, *t, c);
        // Only a solid collider is told its own side here; a trigger already heard it in the loop
        // over its own list.
        if (!c.isTrigger()) DeliverTrigger(TriggerEvent::Exit, c, *t);
    }
}

void PhysicsSystem::SetGravity(Vector3 g) {
    bullet_.SetGravity(ToBullet(g));
    // The bodies apply their settings again once the new gravity is in the world, so this loop
    // must stay behind the line above.
    for (Rigidbody* rb : bodies_) rb->ApplyDynamicsSettings();
}

void PhysicsSystem::SetLayerCollision(int a, int b, bool collides) {
    // Returns early when nothing changes, as the rest touches every placed object.
    if (bullet_.matrix().Collides(a, b) == collides) return;
    bullet_.matrix().SetCollides(a, b, collides);
    // Objects already in the world were filtered by the old matrix, so each is refreshed after the
    // change.
    for (Rigidbody* rb : bodies_)
        if (rb->body_) bullet_.RefreshFilter(rb->body_.get());
    for (PhysicsCollider* c : colliders_)
        if (c->object_) bullet_.RefreshFilter(c->object_.get());
}

// ---- drawing -------------------------------------------------------------------------------

float PhysicsSystem::interpolationAlpha() const {
    const World::Clock& clock = world_.clock();
    // A step length of zero would divide by zero. Otherwise the result is the share of a step that
    // has built up: 0.005 s of a 0.02 s step gives 0.25.
    if (clock.fixedDeltaTime <= 0.f) return 1.f;
    return std::clamp(static_cast<float>(clock.accumulator / clock.fixedDeltaTime), 0.f, 1.f);
}

Matrix4x4 PhysicsSystem::RenderMatrix(const Transform& t) const {
    const Rigidbody* rb = t.gameObject().GetComponentInParent<Rigidbody>();
    // Without interpolation or a live dynamic body of this system there are no two poses to blend,
    // so the plain matrix is used.
    if (!rb || !rb->interpolate_ || rb->kinematic_ || !rb->body_ || rb->system_ != this)
        return t.localToWorldMatrix();
    const Transform& bodyT = rb->transform();
    if (bodyT.changeCount() != rb->seenChange_) return t.localToWorldMatrix();  // moved by hand
    const float alpha = interpolationAlpha();
    const Matrix4x4 drawn = Matrix4x4::TRS(rb->InterpolatedPosition(alpha),
                                           rb->InterpolatedRotation(alpha), Vector3::one());
    const Matrix4x4 simulated = Matrix4x4::TRS(bodyT.position(), bodyT.rotation(), Vector3::one());
    // Takes off the simulated pose of the body and puts the drawn one in its place, so children
    // keep their offset. With the body simulated at x = 10 and drawn at 9.5, a child at 12 is
    // drawn at 11.5. Scale is one in both poses because the object's own matrix already carries
    // it.
    return drawn * simulated.inverse() * t.localToWorldMatrix();
}

}  // namespace lintas
