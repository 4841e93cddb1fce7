// A component that writes each lifecycle hook it receives into a shared event list, so
// tests can compare the order against a table.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace lintas::test {

struct Events {
    std::vector<std::string> list;
    bool recordFixed = true;  // off where the number of fixed steps a frame is beside the point
    void Add(const std::string& e) {
        if (recordFixed || !e.ends_with(":FixedUpdate")) list.push_back(e);
    }
    std::vector<std::string> Take() { return std::exchange(list, {}); }
};

class Recorder : public Component {
public:
    Recorder() = default;
    Recorder(Events& e, std::string l) : events(&e), label(std::move(l)) {}

    Events* events = nullptr;
    std::string label;
    std::function<void(Recorder&)> onUpdate;  // optional extra work inside Update

    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void OnDisable() override { Add("OnDisable"); }
    void Start() override { Add("Start"); }
    void FixedUpdate() override { Add("FixedUpdate"); }
    void Update() override {
        Add("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDestroy() override { Add("OnDestroy"); }

private:
    void Add(const char* hook) {
        if (events) events->Add(label + ":" + hook);
    }
};

}  // namespace lintas::test
