// Object identity and destruction entry points, and Component's forwarding to its object and
// to the world's lifecycle, routines and delayed calls.
#include "platform/core/component.h"

#include <fmt/format.h>

#include <exception>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace lintas {
namespace {
int gNextInstanceId = 0;

// Returns null for an Object that is neither a GameObject nor a Component, and the destroy calls
// then do nothing.
World* WorldOf(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) return &go->world();
    if (auto* c = dynamic_cast<Component*>(&object)) return &c->world();
    return nullptr;
}
}  // namespace

HandleTable::Id HandleOf(const Object* object) {
    return object->handle();
}

// The counter is raised before use, so the first object gets id 1.
Object::Object() : handle_(HandleTable::Acquire(this)), instanceId_(++gNextInstanceId) {}

// Runs after the derived destructors, so the handle is still held while they execute.
Object::~Object() {
    HandleTable::Release(handle_);
}

void Object::Destroy(Object* object, float delay) {
    if (!object) return;
    if (World* world = WorldOf(*object)) world->QueueDestroy(*object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    if (World* world = WorldOf(*object)) world->DestroyNow(*object);
}

// Clone receives the addresses of this call's own parameters, so they are valid only until it
// returns. The other overload passes null for both to keep the original's local placement.
GameObject* Object::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                                Transform* parent) {
    return original.world().Clone(original, parent, &position, &rotation);
}

GameObject* Object::Instantiate(const GameObject& original, Transform* parent) {
    return original.world().Clone(original, parent, nullptr, nullptr);
}

// The coroutine calls this from inside its own catch handler, so the bare throw rethrows the
// active exception and the clauses below can sort it by type. Returning normally takes the routine
// to its final suspend point, so the error ends that routine without reaching whoever resumed it.
void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(fmt::format("A frame routine stopped on an error: {}", e.what()));
    } catch (...) {
        Log::Error("A frame routine stopped on an unknown error");
    }
}

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}
World& Component::world() const {
    return gameObject_->world();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

// The flag is stored before the world is told, so hooks run from there already see the new value.
// Before Awake, or while the object is inactive in the hierarchy, only the flag changes and the
// world is not called.
void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!awoken_ || !gameObject_->activeInHierarchy()) return;
    if (enabled)
        world().EnableComponent(*this);
    else
        world().DisableComponent(*this);
}

void Component::SendMessage(std::string_view operation, const Arg& arg) const {
    gameObject_->SendMessage(operation, arg);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return world().StartRoutine(*this, {}, std::move(routine));
}

RoutineHandle Component::StartCoroutine(std::string_view name, Routine routine) {
    return world().StartRoutine(*this, std::string(name), std::move(routine));
}

// The routine is built by the type's declared operation with an empty argument. An unknown name,
// an operation that makes no routine, or an error from the factory is logged and yields an empty
// handle. The name is passed on so that StopCoroutine(name) can match it.
RoutineHandle Component::StartCoroutine(std::string_view name) {
    const OperationInfo* op = type_->FindOperation(name);
    if (!op || !op->makeRoutine) {
        Log::Warning(fmt::format("{} on '{}' has no routine named '{}'", type_->name,
                                 gameObject_->name(), name));
        return {};
    }
    std::string error;
    Routine routine = op->makeRoutine(*this, Arg{}, error);
    if (!error.empty()) {
        Log::Warning(fmt::format("Routine '{}' not started: {}", name, error));
        return {};
    }
    return world().StartRoutine(*this, std::string(name), std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    // A null name with id 0 is how StopAllCoroutines asks for everything, so an empty handle is
    // stopped here.
    if (handle) world().StopRoutines(*this, nullptr, handle.id);
}

void Component::StopCoroutine(std::string_view name) {
    std::string key(name);
    // A non-null key selects by name, and id 0 means no single routine is meant. The key is a
    // local, so the pointer holds only for this call.
    world().StopRoutines(*this, &key, 0);
}

void Component::StopAllCoroutines() {
    world().StopRoutines(*this, nullptr, 0);
}

void Component::Invoke(std::string_view operation, float delay) {
    // A period of 0 marks a single call; InvokeRepeating turns away 0 and below, so its requests
    // cannot be mistaken for one.
    world().AddInvoke(*this, operation, delay, 0.f);
}

void Component::InvokeRepeating(std::string_view operation, float delay, float period) {
    if (period <= 0.f) return;
    world().AddInvoke(*this, operation, delay, period);
}

void Component::CancelInvoke() {
    // Null stands for every operation on this component, as in the IsInvoking overload without a
    // name.
    world().CancelInvokes(*this, nullptr);
}

void Component::CancelInvoke(std::string_view operation) {
    std::string key(operation);
    world().CancelInvokes(*this, &key);
}

bool Component::IsInvoking() const {
    return world().HasInvoke(*this, nullptr);
}

bool Component::IsInvoking(std::string_view operation) const {
    std::string key(operation);
    return world().HasInvoke(*this, &key);
}

}  // namespace lintas
