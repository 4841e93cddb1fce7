// VirtualInput: named axes and buttons that game components register, set and read ("Horizontal",
// "Vertical", "Jump"). Process-wide, like the on-screen controls that feed it. An axis held by
// the automation console reads its held value until released, whatever sets the axis meanwhile.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace lintas {

class VirtualAxis {
public:
    explicit VirtualAxis(std::string name) : name_(std::move(name)) {}
    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] float GetValue() const { return value_; }
    void Update(float value) { value_ = value; }

private:
    std::string name_;
    float value_ = 0.f;
};

class VirtualButton {
public:
    explicit VirtualButton(std::string name) : name_(std::move(name)) {}
    [[nodiscard]] const std::string& name() const { return name_; }
    void Pressed();
    void Released();
    [[nodiscard]] bool GetButton() const { return held_; }
    [[nodiscard]] bool GetButtonDown() const;
    [[nodiscard]] bool GetButtonUp() const;

private:
    std::string name_;
    bool held_ = false;
    long downFrame_ = -5;  // the input frame in which the press shows as "went down"
    long upFrame_ = -5;
};

class VirtualInput {
public:
    // False, with a logged line, when the name is already taken: the first one stays.
    static bool RegisterVirtualAxis(std::shared_ptr<VirtualAxis> axis);
    static void UnRegisterVirtualAxis(std::string_view name);
    static bool AxisExists(std::string_view name);
    static std::shared_ptr<VirtualAxis> VirtualAxisReference(std::string_view name);
    // Unregistered names read 0 (logged once per name); set on them does nothing.
    static float GetAxis(std::string_view name);
    static void SetAxis(std::string_view name, float value);

    static bool RegisterVirtualButton(std::shared_ptr<VirtualButton> button);
    static void UnRegisterVirtualButton(std::string_view name);
    static bool ButtonExists(std::string_view name);
    static void SetButtonDown(std::string_view name);
    static void SetButtonUp(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    // The console's hold: the axis reads `value` until Release, registered or not.
    static void Hold(std::string_view name, float value);
    static void Release(std::string_view name);

    // Called by the input system at every frame start; presses show as "down" for one frame.
    static void BeginFrame();
    [[nodiscard]] static long frame();
    // Forgets every axis, button and hold (tests; a fresh run).
    static void Reset();
};

}  // namespace lintas
