// See input.h.
#include "platform/input/input.h"

#include <set>
#include <string>

#include <fmt/format.h>

#include "platform/core/log.h"

namespace lintas {
namespace {

// Forwards each static read to whichever InputState was last made current, or to an idle one while
// the pointer is null. Button names are parsed on the way, and a name that fails to parse reads as
// not pressed. The pointer is borrowed, so its owner must keep the state alive until another state
// or null is set.
const InputState* current = nullptr;

const InputState& State() {
    static const InputState idle;
    return current ? *current : idle;
}

// The set remembers each bad name for the life of the process, so a name polled every frame warns
// once, while the caller still gets nothing each time.
std::optional<JoystickButtonName> ButtonNamed(std::string_view name) {
    auto parsed = ParseJoystickButtonName(name);
    if (!parsed) {
        static std::set<std::string, std::less<>> told;
        if (told.insert(std::string(name)).second)
            Log::Warning(fmt::format("Input button \"{}\" is not a joystick button name", name));
    }
    return parsed;
}

}  // namespace

const InputState& Input::state() {
    return State();
}

void Input::SetState(const InputState* state) {
    current = state;
}

bool Input::GetKey(KeyCode key) {
    return State().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return State().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return State().GetKeyUp(key);
}

bool Input::GetButton(std::string_view name) {
    const auto button = ButtonNamed(name);
    return button && State().GetButton(*button);
}
bool Input::GetButtonDown(std::string_view name) {
    const auto button = ButtonNamed(name);
    return button && State().GetButtonDown(*button);
}
bool Input::GetButtonUp(std::string_view name) {
    const auto button = ButtonNamed(name);
    return button && State().GetButtonUp(*button);
}

bool Input::GetMouseButton(int button) {
    return State().GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return State().GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return State().GetMouseButtonUp(button);
}
Vector2 Input::mousePosition() {
    return State().mousePosition();
}
Vector2 Input::mouseScrollDelta() {
    return State().mouseScrollDelta();
}
// A span owns nothing, so a caller that wants a touch beyond this frame should copy it.
std::span<const Touch> Input::touches() {
    return State().touches();
}
int Input::touchCount() {
    return static_cast<int>(State().touches().size());
}

// The index is a position in this frame's list, not a finger number. With two touches, 0 and 1
// give them, while -1 and 2 give a default Touch.
Touch Input::GetTouch(int index) {
    const auto all = State().touches();
    return index >= 0 && static_cast<size_t>(index) < all.size() ? all[static_cast<size_t>(index)]
                                                                 : Touch{};
}

Vector3 Input::acceleration() {
    return State().acceleration();
}

}  // namespace lintas
