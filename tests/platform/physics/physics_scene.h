// Test helpers: a world with a physics system stepping exactly one physics step per frame,
// object builders and a component that records the trigger events it receives.
#pragma once

#include <string>
#include <vector>

#include "platform/core/collider.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"

namespace lintas::physics_test {

// "Enter Bus" and the like, in the order received.
class TriggerLog final : public Component {
public:
    void OnTriggerEnter(Collider& other) override { Add("Enter", other); }
    void OnTriggerStay(Collider& other) override { Add("Stay", other); }
    void OnTriggerExit(Collider& other) override { Add("Exit", other); }

    std::vector<std::string> events;
    std::vector<std::string> tags;

    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events) n += e == event;
        return n;
    }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }

private:
    void Add(const char* what, Collider& other) {
        events.push_back(std::string(what) + " " + other.gameObject().name());
        tags.push_back(other.gameObject().tag());
    }
};

class PhysicsScene {
public:
    PhysicsScene() : physics(world) {}

    // One frame carrying exactly one physics step.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) world.Step(world.clock().fixedDeltaTime);
    }

    GameObject* Box(const std::string& name, Vector3 at, Vector3 size, bool trigger = false,
                    Transform* parent = nullptr) {
        GameObject* go = world.CreateGameObject(name);
        if (parent) go->transform().SetParent(parent, false);
        go->transform().SetPosition(at);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return go;
    }

    // A body that hangs where it is put: no gravity, moved by hand.
    GameObject* FloatingBody(const std::string& name, Vector3 at, Vector3 size) {
        GameObject* go = Box(name, at, size);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetIsKinematic(true);
        return go;
    }

    World world;
    PhysicsSystem physics;
};

}  // namespace lintas::physics_test
