// Frame edges and touch phases; see input_state.h.
#include "platform/input/input_state.h"

#include <algorithm>

namespace lintas {

// Updates `held` at once but leaves the down edge pending until BeginFrame. Pressing a switch that
// is already held adds no second edge. An index past N is dropped, which also covers the SIZE_MAX
// that ButtonIndex returns for a bad pair.
template <size_t N>
void InputState::Switches<N>::Press(size_t i) {
    if (i >= N || held[i]) return;
    held[i] = true;
    pendingDown[i] = true;
}

// Counts only for a held switch. A key pressed and released between two frames ends with `held`
// false but both edges pending, so the next frame reads down and up together.
template <size_t N>
void InputState::Switches<N>::Release(size_t i) {
    if (i >= N || !held[i]) return;
    held[i] = false;
    pendingUp[i] = true;
}

// Publishes the collected edges for one frame. Clearing the pending sets after the copy makes the
// next call overwrite `down` and `up` with nothing unless new events arrive.
template <size_t N>
void InputState::Switches<N>::BeginFrame() {
    down = pendingDown;
    up = pendingUp;
    pendingDown.reset();
    pendingUp.reset();
}

void InputState::KeyPressed(KeyCode key) {
    keys_.Press(Index(key));
}
void InputState::KeyReleased(KeyCode key) {
    keys_.Release(Index(key));
}

// Packs joystick and button into one bit index, 32 buttons to a joystick: joystick 2, button 7
// gives (2 - 1) * 32 + 7 = 39. A pair out of range gives SIZE_MAX, which Press and Release ignore.
size_t InputState::ButtonIndex(int joystick, int button) {
    if (joystick < 1 || joystick > kMaxJoysticks || button < 0 || button >= kMaxJoystickButtons)
        return SIZE_MAX;
    return static_cast<size_t>((joystick - 1) * kMaxJoystickButtons + button);
}

void InputState::JoystickButtonPressed(int joystick, int button) {
    buttons_.Press(ButtonIndex(joystick, button));
}

void InputState::JoystickButtonReleased(int joystick, int button) {
    buttons_.Release(ButtonIndex(joystick, button));
}

bool InputState::AnyJoystick(const JoystickButtonName& name,
                             const std::bitset<kMaxJoysticks * kMaxJoystickButtons>& bits) const {
    // A numbered joystick tests a single bit; 0 goes on to the loop, which tries the same button
    // on each joystick.
    if (name.joystick != 0) {
        const size_t i = ButtonIndex(name.joystick, name.button);
        return i != SIZE_MAX && bits[i];
    }
    for (int joystick = 1; joystick <= kMaxJoysticks; ++joystick)
        if (bits[ButtonIndex(joystick, name.button)]) return true;
    return false;
}

bool InputState::GetButton(const JoystickButtonName& name) const {
    return AnyJoystick(name, buttons_.held);
}
bool InputState::GetButtonDown(const JoystickButtonName& name) const {
    return AnyJoystick(name, buttons_.down);
}
bool InputState::GetButtonUp(const JoystickButtonName& name) const {
    return AnyJoystick(name, buttons_.up);
}

void InputState::PadDisconnected() {
    if (padCount_ > 0) --padCount_;
    if (padCount_ > 0) return;
    // The last pad gone: nothing stays held or pushed.
    for (size_t i = 0; i < kPadButtonCount; ++i) padButtons_.Release(i);
    // Only the pending values are cleared: the current frame keeps its axes, and the next
    // BeginFrame brings in the zeros.
    pendingPadAxes_.fill(0.f);
}

void InputState::PadButtonPressed(int button) {
    if (button >= 0) padButtons_.Press(static_cast<size_t>(button));
}
void InputState::PadButtonReleased(int button) {
    if (button >= 0) padButtons_.Release(static_cast<size_t>(button));
}

void InputState::SetPadAxis(int axis, float value) {
    if (axis >= 0 && axis < kPadAxisCount) pendingPadAxes_[static_cast<size_t>(axis)] = value;
}

bool InputState::GetPadButton(int button) const {
    return button >= 0 && button < kPadButtonCount && padButtons_.held[static_cast<size_t>(button)];
}
bool InputState::GetPadButtonDown(int button) const {
    return button >= 0 && button < kPadButtonCount && padButtons_.down[static_cast<size_t>(button)];
}
bool InputState::GetPadButtonUp(int button) const {
    return button >= 0 && button < kPadButtonCount && padButtons_.up[static_cast<size_t>(button)];
}
float InputState::padAxis(int axis) const {
    return axis >= 0 && axis < kPadAxisCount ? padAxes_[static_cast<size_t>(axis)] : 0.f;
}
float InputState::lastPadAxis(int axis) const {
    return axis >= 0 && axis < kPadAxisCount ? lastPadAxes_[static_cast<size_t>(axis)] : 0.f;
}

void InputState::JoystickConnected(JoystickDevice device) {
    // Removing an entry with the same number first keeps numbers unique, so an axis event reaches
    // one device.
    JoystickDisconnected(device.number);
    // Keeps axisCount within the fixed arrays: a device with 10 axes is listed with 8, and
    // SetJoystickAxis drops events for the other two.
    device.axisCount = std::clamp(device.axisCount, 0, kMaxJoystickAxes);
    joysticks_.push_back(std::move(device));
}

void InputState::JoystickDisconnected(int number) {
    std::erase_if(joysticks_, [number](const JoystickDevice& d) { return d.number == number; });
}

void InputState::SetJoystickAxis(int number, int axis, float value) {
    if (axis < 0 || axis >= kMaxJoystickAxes) return;
    for (JoystickDevice& device : joysticks_)
        if (device.number == number) device.pendingAxes[static_cast<size_t>(axis)] = value;
}

const JoystickDevice* InputState::FindJoystick(std::string_view guid) const {
    for (const JoystickDevice& device : joysticks_)
        if (device.guid == guid) return &device;
    return nullptr;
}

bool InputState::HasJoystick(int number) const {
    return std::any_of(joysticks_.begin(), joysticks_.end(),
                       [number](const JoystickDevice& d) { return d.number == number; });
}

void InputState::MouseMoved(Vector2 position) {
    mouse_ = position;
    // The touch follows the mouse only while the left button is held; hovering creates no touch.
    if (mouseButtons_.held[0]) TouchMoved(kMouseTouchSource, position);
}

void InputState::MouseButtonPressed(int button) {
    if (button < 0 || button >= kMouseButtonCount) return;
    // This must come before Press, which sets held[0]; checked afterwards, a new press would look
    // like a repeated one and no touch would start.
    if (button == 0 && !mouseButtons_.held[0]) TouchDown(kMouseTouchSource, mouse_);
    mouseButtons_.Press(static_cast<size_t>(button));
}

void InputState::MouseButtonReleased(int button) {
    if (button < 0 || button >= kMouseButtonCount) return;
    // Likewise ahead of Release, which clears held[0]; a release without a press ends no touch.
    if (button == 0 && mouseButtons_.held[0]) TouchUp(kMouseTouchSource, mouse_);
    mouseButtons_.Release(static_cast<size_t>(button));
}

bool InputState::GetMouseButton(int button) const {
    return button >= 0 && button < kMouseButtonCount &&
           mouseButtons_.held[static_cast<size_t>(button)];
}
bool InputState::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtonCount &&
           mouseButtons_.down[static_cast<size_t>(button)];
}
bool InputState::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtonCount &&
           mouseButtons_.up[static_cast<size_t>(button)];
}

// A lifted touch no longer matches its source, so a finger that lands again before the next frame
// gets its own entry while the old one still reports its end. The pointer holds only until
// tracked_ changes.
InputState::TrackedTouch* InputState::FindTouch(int64_t source) {
    for (auto& touch : tracked_)
        if (touch.source == source && !touch.lifted && !touch.finished) return &touch;
    return nullptr;
}

// Picks the lowest id that no tracked touch has. A touch whose end was already reported keeps its
// id until ReportTouches erases it: if finger 0 has just ended, a new touch arriving before the
// next frame gets 1.
int InputState::FreeFingerId() const {
    for (int id = 0;; ++id) {
        const bool taken = std::any_of(tracked_.begin(), tracked_.end(),
                                       [id](const TrackedTouch& t) { return t.fingerId == id; });
        if (!taken) return id;
    }
}

void InputState::TouchDown(int64_t source, Vector2 position) {
    if (TrackedTouch* touch = FindTouch(source)) {
        touch->position = position;  // a repeated down is a move
        return;
    }
    TrackedTouch touch;
    touch.source = source;
    touch.fingerId = FreeFingerId();
    touch.position = touch.reportedPosition = position;
    tracked_.push_back(touch);
}

void InputState::TouchMoved(int64_t source, Vector2 position) {
    if (TrackedTouch* touch = FindTouch(source)) touch->position = position;
}

void InputState::TouchUp(int64_t source, Vector2 position) {
    if (TrackedTouch* touch = FindTouch(source)) {
        touch->position = position;
        touch->lifted = true;
    }
}

void InputState::TouchCanceled(int64_t source) {
    if (TrackedTouch* touch = FindTouch(source)) {
        touch->lifted = true;
        touch->canceled = true;
    }
}

// A touch that began and lifted between two frames still shows Began first, then its end.
void InputState::ReportTouches(float time) {
    // These touches showed their end in the previous frame; erasing them here frees their finger
    // ids.
    std::erase_if(tracked_, [](const TrackedTouch& t) { return t.finished; });
    touches_.clear();
    for (auto& t : tracked_) {
        Touch out;
        out.fingerId = t.fingerId;
        out.position = t.position;
        if (t.began) {
            out.phase = TouchPhase::Began;
            t.began = false;
            t.lastChange = time;
            // Later deltas count from the position shown with Began, so movement before the first
            // report never appears as a delta.
            t.reportedPosition = t.position;
            touches_.push_back(out);
            continue;
        }
        out.deltaPosition = t.position - t.reportedPosition;
        const bool moved = out.deltaPosition.x != 0.f || out.deltaPosition.y != 0.f;
        // Measured before lastChange is updated below. For a touch that last changed at 1.0 s,
        // resting frames at 1.1 and 1.2 report 0.1 and 0.2; a move at 1.3 reports 0.3 and restarts
        // the count.
        out.deltaTime = time - t.lastChange;
        if (t.lifted) {
            out.phase = t.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            t.finished = true;
        } else {
            out.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        if (moved || t.lifted) t.lastChange = time;
        t.reportedPosition = t.position;
        touches_.push_back(out);
    }
}

void InputState::BeginFrame(float time) {
    keys_.BeginFrame();
    buttons_.BeginFrame();
    mouseButtons_.BeginFrame();
    padButtons_.BeginFrame();
    // The old values must be saved before the new ones replace them, here and for each joystick
    // below, or both frames would read the same.
    lastPadAxes_ = padAxes_;
    padAxes_ = pendingPadAxes_;
    for (JoystickDevice& device : joysticks_) {
        device.lastAxes = device.axes;
        device.axes = device.pendingAxes;
    }
    scroll_ = pendingScroll_;
    // Scroll is a sum of notches and starts again from zero, whereas pending axes are positions
    // and stay until an event changes them.
    pendingScroll_ = Vector2::zero();
    ReportTouches(time);
}

}  // namespace lintas
