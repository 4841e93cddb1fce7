// See virtual_input.h.
#include "platform/input/virtual_input.h"

#include <map>
#include <set>

#include <fmt/format.h>

#include "platform/core/log.h"

namespace lintas {
namespace {

// Keeps shared axis and button objects by name in one static registry, along with holds, names
// already warned about and a frame counter. Setters find the object and change it; getters read
// it, with a hold taking precedence for axes. Button edges are stored as frame numbers, so
// BeginFrame has to run once per frame for a press or release to show and then pass.
struct Registry {
    std::map<std::string, std::shared_ptr<VirtualAxis>, std::less<>> axes;
    std::map<std::string, std::shared_ptr<VirtualButton>, std::less<>> buttons;
    std::map<std::string, float, std::less<>> holds;
    std::set<std::string, std::less<>> toldMissing;
    long frame = 0;
};

Registry& registry() {
    static Registry r;
    return r;
}

// Returns a copy of the shared pointer, so the object outlives its removal from the registry while
// the caller uses it.
template <typename Map>
auto Lookup(const Map& map, std::string_view name) -> typename Map::mapped_type {
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

void TellMissingOnce(std::string_view kind, std::string_view name) {
    // The kind is part of the key, so an axis and a button both called "Jump" each get their own
    // warning.
    if (registry().toldMissing.insert(fmt::format("{}:{}", kind, name)).second)
        Log::Warning(fmt::format("Virtual {} \"{}\" is not registered", kind, name));
}

}  // namespace

// A press between frames shows as "down" in the next frame, like a key.
void VirtualButton::Pressed() {
    // A repeated press while held must not stamp a new frame, or the button would show as "down"
    // again.
    if (held_) return;
    held_ = true;
    // Pressed in frame 7, the stamp is 8: GetButtonDown is true throughout frame 8 and false from
    // 9, while GetButton is true at once.
    downFrame_ = VirtualInput::frame() + 1;
}

void VirtualButton::Released() {
    if (!held_) return;
    held_ = false;
    // A press and release within one frame get the same stamp, so the next frame shows both edges
    // although GetButton is already false. A quick tap is not lost.
    upFrame_ = VirtualInput::frame() + 1;
}

// A new button's stamp is negative, which the counter, starting at 0 and rising, does not match.
bool VirtualButton::GetButtonDown() const {
    return downFrame_ == VirtualInput::frame();
}
bool VirtualButton::GetButtonUp() const {
    return upFrame_ == VirtualInput::frame();
}

bool VirtualInput::RegisterVirtualAxis(std::shared_ptr<VirtualAxis> axis) {
    if (!axis) return false;
    // try_emplace leaves an existing entry untouched, so a duplicate name changes nothing.
    auto [it, added] = registry().axes.try_emplace(axis->name(), axis);
    if (!added)
        Log::Warning(
            fmt::format("There is already a virtual axis named {} registered.", axis->name()));
    return added;
}

void VirtualInput::UnRegisterVirtualAxis(std::string_view name) {
    if (auto it = registry().axes.find(name); it != registry().axes.end())
        registry().axes.erase(it);
}

bool VirtualInput::AxisExists(std::string_view name) {
    return registry().axes.contains(name);
}

std::shared_ptr<VirtualAxis> VirtualInput::VirtualAxisReference(std::string_view name) {
    return Lookup(registry().axes, name);
}

float VirtualInput::GetAxis(std::string_view name) {
    // Checked before the registry, so a held name needs no registered axis and causes no warning.
    if (auto it = registry().holds.find(name); it != registry().holds.end()) return it->second;
    if (auto axis = Lookup(registry().axes, name)) return axis->GetValue();
    TellMissingOnce("axis", name);
    return 0.f;
}

void VirtualInput::SetAxis(std::string_view name, float value) {
    if (auto axis = Lookup(registry().axes, name))
        axis->Update(value);
    else
        TellMissingOnce("axis", name);
}

bool VirtualInput::RegisterVirtualButton(std::shared_ptr<VirtualButton> button) {
    if (!button) return false;
    auto [it, added] = registry().buttons.try_emplace(button->name(), button);
    if (!added)
        Log::Warning(
            fmt::format("There is already a virtual button named {} registered.", button->name()));
    return added;
}

void VirtualInput::UnRegisterVirtualButton(std::string_view name) {
    if (auto it = registry().buttons.find(name); it != registry().buttons.end())
        registry().buttons.erase(it);
}

bool VirtualInput::ButtonExists(std::string_view name) {
    return registry().buttons.contains(name);
}

void VirtualInput::SetButtonDown(std::string_view name) {
    if (auto button = Lookup(registry().buttons, name))
        button->Pressed();
    else
        TellMissingOnce("button", name);
}

void VirtualInput::SetButtonUp(std::string_view name) {
    if (auto button = Lookup(registry().buttons, name))
        button->Released();
    else
        TellMissingOnce("button", name);
}

// Reading a missing button gives false without a log line, unlike setting one.
bool VirtualInput::GetButton(std::string_view name) {
    auto button = Lookup(registry().buttons, name);
    return button && button->GetButton();
}

bool VirtualInput::GetButtonDown(std::string_view name) {
    auto button = Lookup(registry().buttons, name);
    return button && button->GetButtonDown();
}

bool VirtualInput::GetButtonUp(std::string_view name) {
    auto button = Lookup(registry().buttons, name);
    return button && button->GetButtonUp();
}

void VirtualInput::Hold(std::string_view name, float value) {
    registry().holds.insert_or_assign(std::string(name), value);
}

void VirtualInput::Release(std::string_view name) {
    if (auto it = registry().holds.find(name); it != registry().holds.end())
        registry().holds.erase(it);
}

void VirtualInput::BeginFrame() {
    ++registry().frame;
}
long VirtualInput::frame() {
    return registry().frame;
}

void VirtualInput::Reset() {
    // This also returns the frame counter to 0 and lets missing names be reported again.
    registry() = Registry{};
}

}  // namespace lintas
