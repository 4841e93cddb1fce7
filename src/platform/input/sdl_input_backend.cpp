// SDL event translation; see sdl_input_backend.h.
#include "platform/input/sdl_input_backend.h"

#include <algorithm>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/input/controller_mappings.h"

namespace lintas {
namespace {

// Translates by the key's symbol under the current layout, not its physical place. Letters, digits
// and F1 to F12 are consecutive both in SDL and in KeyCode, so an offset maps each run: SDLK_c is
// 2 past SDLK_a and becomes C. Reordering those runs in KeyCode would break this.
std::optional<KeyCode> KeyFromSdl(SDL_Keycode sym) {
    const auto offset = [](KeyCode first, int steps) {
        return static_cast<KeyCode>(static_cast<int>(first) + steps);
    };
    if (sym >= SDLK_a && sym <= SDLK_z) return offset(KeyCode::A, sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9) return offset(KeyCode::Alpha0, sym - SDLK_0);
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return offset(KeyCode::F1, sym - SDLK_F1);
    switch (sym) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // Android's back key
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        // A key without a KeyCode yields nothing, and HandleKey then drops the event.
        default:
            return std::nullopt;
    }
}

// Window size for turning SDL's top-left coordinates into bottom-left ones.
Vector2 WindowSize(Uint32 windowId) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    // An event may carry an id that matches no window; the window under the mouse is used instead.
    // With neither, the size is zero.
    if (!window) window = SDL_GetMouseFocus();
    int w = 0, h = 0;
    if (window) SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Sint16 reaches -32768, and -32768 / 32767 falls just below -1, so the low end is clamped. The
// high end gives exactly 1.
float AxisValue(Sint16 raw) {
    return std::max(static_cast<float>(raw) / 32767.f, -1.f);
}

std::string GuidText(SDL_JoystickGUID guid) {
    // SDL writes a GUID as 32 hex digits, plus the terminating null.
    char text[33] = {};
    SDL_JoystickGetGUIDString(guid, text, sizeof(text));
    return text;
}

// Reuses numbers freed by unplugged joysticks: with 1 and 3 open, the next one gets 2. Returns 0
// when all are taken, which JoystickAdded treats as a refusal.
int LowestFreeJoystickNumber(const std::map<SDL_JoystickID, std::pair<SDL_Joystick*, int>>& open) {
    for (int number = 1; number <= kMaxJoysticks; ++number) {
        bool taken = false;
        for (const auto& [id, entry] : open) taken = taken || entry.second == number;
        if (!taken) return number;
    }
    return 0;
}

}  // namespace

SdlInputBackend::SdlInputBackend(const std::filesystem::path& mappingFile) {
    // Touches are touches and the mouse is the mouse: no synthesised copies of either.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A failure here is only logged, and construction goes on; keyboard, mouse and touch events do
    // not depend on these subsystems.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK | SDL_INIT_SENSOR) != 0)
        Log::Warning(fmt::format("Input: joysticks and sensors unavailable: {}", SDL_GetError()));
    // Pads already plugged in that the file maps show up as added controllers next pump.
    if (!mappingFile.empty()) LoadControllerMappings(mappingFile);
    OpenAccelerometer();
}

// Every device handle is closed before the subsystems that own them are shut down.
SdlInputBackend::~SdlInputBackend() {
    for (auto& [id, pad] : gamepads_) SDL_GameControllerClose(pad);
    for (auto& [id, entry] : joysticks_) SDL_JoystickClose(entry.first);
    if (accelerometer_) SDL_SensorClose(accelerometer_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK | SDL_INIT_SENSOR);
}

// Keeps the first accelerometer that opens and moves on to the next sensor when one fails. If none
// opens, accelerometer_ stays null and BeginFrame falls back to the keyboard tilt.
void SdlInputBackend::OpenAccelerometer() {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        accelerometer_ = SDL_SensorOpen(i);
        if (accelerometer_) return;
    }
}

// Returns true for every event type handled here, even when the event itself is then ignored, such
// as a key without a KeyCode. False means the type is not an input event this backend knows.
bool SdlInputBackend::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event.key);
            return true;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandleMouse(event);
            return true;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // With a flipped direction SDL reports the wheel values with opposite sign;
            // multiplying by -1 brings them back to the same convention. The precise values keep
            // fractions of a notch.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            state_.MouseScrolled({event.wheel.preciseX * flip, event.wheel.preciseY * flip});
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event.tfinger);
            return true;
        case SDL_JOYDEVICEADDED:
            // For added devices `which` is a device index, while in the removal, axis and button
            // events it is an instance id. That is why the Added methods open the device to learn
            // the id used as map key.
            JoystickAdded(event.jdevice.which);
            return true;
        case SDL_JOYDEVICEREMOVED:
            JoystickRemoved(event.jdevice.which);
            return true;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            JoystickButton(event.jbutton);
            return true;
        case SDL_JOYAXISMOTION:
            JoystickAxis(event.jaxis);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            GamepadAdded(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            GamepadRemoved(event.cdevice.which);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            GamepadAxis(event.caxis);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            GamepadButton(event.cbutton);
            return true;
        case SDL_SENSORUPDATE:
            // Other sensors may send updates too, so only the one opened here is read.
            if (accelerometer_ && event.sensor.which == SDL_SensorGetInstanceID(accelerometer_)) {
                // SDL reports m/s² of the force holding the device up; the game expects g
                // along gravity, so an upright device reads (0, -1, 0).
                const float* d = event.sensor.data;
                // Upright and at rest, y arrives as about +9.81; divided by standard gravity and
                // negated it becomes -1.
                state_.SetAcceleration(Vector3{d[0], d[1], d[2]} * (-1.f / SDL_STANDARD_GRAVITY));
            }
            return true;
        default:
            return false;
    }
}

void SdlInputBackend::HandleKey(const SDL_KeyboardEvent& key) {
    // Auto-repeat is not a new press, so only the first down event passes.
    if (key.repeat) return;
    const auto code = KeyFromSdl(key.keysym.sym);
    if (!code) return;
    if (key.type == SDL_KEYDOWN)
        state_.KeyPressed(*code);
    else
        state_.KeyReleased(*code);
}

void SdlInputBackend::HandleMouse(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        const Vector2 size = WindowSize(event.motion.windowID);
        // SDL counts y downward from the top: in a window 600 high, y = 100 becomes 500.
        state_.MouseMoved(
            {static_cast<float>(event.motion.x), size.y - static_cast<float>(event.motion.y)});
        return;
    }
    const SDL_MouseButtonEvent& b = event.button;
    if (b.which == SDL_TOUCH_MOUSEID) return;
    const Vector2 size = WindowSize(b.windowID);
    // The position is updated before the button, because a left press starts its touch at the
    // stored mouse position. Without this, a click with no motion event before it would start at
    // the old place.
    state_.MouseMoved({static_cast<float>(b.x), size.y - static_cast<float>(b.y)});
    // Other buttons become -1, which InputState ignores.
    const int button = b.button == SDL_BUTTON_LEFT     ? 0
                       : b.button == SDL_BUTTON_RIGHT  ? 1
                       : b.button == SDL_BUTTON_MIDDLE ? 2
                                                       : -1;
    if (event.type == SDL_MOUSEBUTTONDOWN)
        state_.MouseButtonPressed(button);
    else
        state_.MouseButtonReleased(button);
}

void SdlInputBackend::HandleFinger(const SDL_TouchFingerEvent& finger) {
    if (finger.touchId == SDL_MOUSE_TOUCHID) return;
    const Vector2 size = WindowSize(finger.windowID);
    // Finger coordinates are normalized to 0..1 from the top left. In an 800 by 600 window, (0.25,
    // 0.25) becomes (200, 450).
    const Vector2 position{finger.x * size.x, (1.f - finger.y) * size.y};
    const auto source = static_cast<int64_t>(finger.fingerId);
    if (finger.type == SDL_FINGERDOWN)
        state_.TouchDown(source, position);
    else if (finger.type == SDL_FINGERMOTION)
        state_.TouchMoved(source, position);
    else
        state_.TouchUp(source, position);
}

// The joystick has to be opened before its instance id can be read, so duplicates are found only
// afterwards. An accepted joystick stays open in joysticks_ until it is removed or the backend is
// destroyed.
void SdlInputBackend::JoystickAdded(int deviceIndex) {
    SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
    if (!joystick) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    const int number = LowestFreeJoystickNumber(joysticks_);
    // SDL counts opens of the same device, so this close undoes only the open above and leaves an
    // existing entry usable. It also turns away a joystick when all the numbers are taken.
    if (joysticks_.contains(id) || number == 0) {
        SDL_JoystickClose(joystick);
        return;
    }
    joysticks_[id] = {joystick, number};
    JoystickDevice device;
    device.number = number;
    device.guid = GuidText(SDL_JoystickGetGUID(joystick));
    const char* name = SDL_JoystickName(joystick);
    // SDL may return null for a nameless device, and a std::string must not be built from null.
    device.name = name ? name : "";
    device.gamepad = SDL_IsGameController(deviceIndex);
    device.axisCount = SDL_JoystickNumAxes(joystick);
    Log::Info(fmt::format("Joystick {} connected: {} ({} axes)", number, device.name,
                          device.axisCount));
    state_.JoystickConnected(std::move(device));
}

void SdlInputBackend::JoystickRemoved(SDL_JoystickID id) {
    auto it = joysticks_.find(id);
    if (it == joysticks_.end()) return;
    // Releasing every button gives the held ones their up edge; for the rest Release does nothing.
    // It has to happen while the entry still holds the number, since erasing it lets the next
    // joystick take that number.
    for (int button = 0; button < kMaxJoystickButtons; ++button)
        state_.JoystickButtonReleased(it->second.second, button);
    state_.JoystickDisconnected(it->second.second);
    Log::Info(fmt::format("Joystick {} disconnected", it->second.second));
    SDL_JoystickClose(it->second.first);
    joysticks_.erase(it);
}

void SdlInputBackend::JoystickAxis(const SDL_JoyAxisEvent& axis) {
    auto it = joysticks_.find(axis.which);
    // Joysticks that were turned away have no entry, so their events end here.
    if (it != joysticks_.end())
        state_.SetJoystickAxis(it->second.second, axis.axis, AxisValue(axis.value));
}

void SdlInputBackend::JoystickButton(const SDL_JoyButtonEvent& button) {
    auto it = joysticks_.find(button.which);
    if (it == joysticks_.end()) return;
    if (button.state == SDL_PRESSED)
        state_.JoystickButtonPressed(it->second.second, button.button);
    else
        state_.JoystickButtonReleased(it->second.second, button.button);
}

void SdlInputBackend::GamepadAdded(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // The map accepts each instance id once, so a repeated added event closes the extra handle and
    // skips PadConnected. The pad count in InputState thus matches the entries in gamepads_.
    if (!gamepads_.emplace(id, pad).second) {
        SDL_GameControllerClose(pad);
        return;
    }
    state_.PadConnected();
    Log::Info(fmt::format("Gamepad connected: {}", SDL_GameControllerName(pad)));
}

void SdlInputBackend::GamepadRemoved(SDL_JoystickID id) {
    auto it = gamepads_.find(id);
    // Only a pad that was counted may be uncounted: an unknown id returns before PadDisconnected.
    if (it == gamepads_.end()) return;
    SDL_GameControllerClose(it->second);
    gamepads_.erase(it);
    state_.PadDisconnected();
    Log::Info("Gamepad disconnected");
}

void SdlInputBackend::GamepadAxis(const SDL_ControllerAxisEvent& axis) {
    // All pads write to the same axes, so the latest event wins whichever pad sent it.
    if (gamepads_.contains(axis.which)) state_.SetPadAxis(axis.axis, AxisValue(axis.value));
}

void SdlInputBackend::GamepadButton(const SDL_ControllerButtonEvent& button) {
    if (!gamepads_.contains(button.which)) return;
    if (button.state == SDL_PRESSED)
        state_.PadButtonPressed(button.button);
    else
        state_.PadButtonReleased(button.button);
}

// Without a sensor the acceleration is computed each frame from the held keys: with the right
// arrow down for 0.1 s, the tilt goes from 0 to 18 degrees and gives about (0.31, -0.95, 0). With
// a sensor, the value from its last event stays in place.
void SdlInputBackend::BeginFrame(float unscaledTime, float unscaledDeltaTime) {
    state_.BeginFrame(unscaledTime);
    if (!accelerometer_) state_.SetAcceleration(tilt_.Update(state_, unscaledDeltaTime));
}

}  // namespace lintas
