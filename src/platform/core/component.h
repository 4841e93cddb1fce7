// Object, the base of everything in a scene (instance id, handle, destruction, cloning), and
// Component, the base of every behaviour attached to a GameObject, with its lifecycle hooks,
// frame routines and delayed calls by name. The lifecycle order is written beside the loop in
// world.cpp. Depends on handle.h, type_info.h, routine.h and math.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/type_info.h"

namespace lintas {

class GameObject;
class Transform;
class Collider;
class World;

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the process, never reused.
    int instanceId() const { return instanceId_; }
    HandleTable::Id handle() const { return handle_; }
    // Destroy was called; the object still lives until the end of the frame.
    bool destroyQueued() const { return destroyQueued_; }

    // Destroys a GameObject (with its children) or a Component at the end of this frame, or
    // after `delay` seconds of game time. Null is ignored.
    static void Destroy(Object* object, float delay = 0.f);
    template <class T>
    static void Destroy(const Ref<T>& ref, float delay = 0.f) {
        Destroy(static_cast<Object*>(ref.get()), delay);
    }
    // Destroys now. Not for use on an object whose hook is running; tools, tests and
    // teardown only.
    static void DestroyImmediate(Object* object);

    // Clones the tree of `original` with its components and declared field values, placed at
    // a world position and rotation, optionally under `parent`. The clone is named
    // "<name>(Clone)"; references inside the tree point into the clone.
    static GameObject* Instantiate(const GameObject& original, Vector3 position,
                                   Quaternion rotation, Transform* parent = nullptr);
    // Clones keeping the original's local placement, under `parent` or as a root.
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    // Clones the component's object and returns the matching component of the clone.
    template <class T>
    requires std::is_base_of_v<Component, T>
    static T* Instantiate(const T& original, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);

protected:
    Object();

private:
    friend class World;
    HandleTable::Id handle_;
    int instanceId_;
    bool destroyQueued_ = false;
};

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;
    // The object's name and tag.
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;
    const TypeInfo& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Awake has run, the component is enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }

    // Lifecycle hooks, in the order the loop calls them (see world.cpp). Override as public.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    // Trigger volume events, delivered by physics after each fixed step. They reach disabled
    // components too, so a component can enable itself in response.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}

    // Components of this object, its children or its parents (see GameObject).
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    void SendMessage(std::string_view operation, const Arg& arg = {}) const;

    // Frame routines. Starting runs the routine at once up to its first wait; on an inactive
    // object nothing starts (logged) and the handle is empty.
    RoutineHandle StartCoroutine(Routine routine);
    // Named, so StopCoroutine(name) can stop it.
    RoutineHandle StartCoroutine(std::string_view name, Routine routine);
    // Starts the routine operation declared under that name (see registry.h).
    RoutineHandle StartCoroutine(std::string_view name);
    void StopCoroutine(RoutineHandle handle);
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();

    // Delayed and repeating calls of a declared operation by name (seconds of game time).
    // A repeating call with a period of 0 or less is not scheduled.
    void Invoke(std::string_view operation, float delay);
    void InvokeRepeating(std::string_view operation, float delay, float period);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view operation) const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // between OnEnable and OnDisable
    bool startQueued_ = false;
    int hookSlot_[3] = {-1, -1, -1};  // index in the world's fixed/update/late lists
    int routineCount_ = 0;
    int invokeCount_ = 0;
};

}  // namespace lintas
