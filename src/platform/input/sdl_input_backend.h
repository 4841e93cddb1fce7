// SdlInputBackend: input from SDL events — keyboard, mouse, touch, joysticks (numbered from 1
// in order of connection, with their buttons and raw axes), gamepads through SDL's controller
// mappings (its own, plus a community mapping file when there is one) and the accelerometer,
// or the keyboard stand-in when the device has none. Plugging in and out is followed as it
// happens. What drives what is the input map's business. The app's event pump hands every
// event to HandleEvent.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>

#include "platform/input/input_backend.h"
#include "platform/input/keyboard_tilt.h"

namespace lintas {

class SdlInputBackend final : public InputBackend {
public:
    // `mappingFile` (gamecontrollerdb.txt lines) is read when it exists.
    explicit SdlInputBackend(const std::filesystem::path& mappingFile = {});
    ~SdlInputBackend() override;
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    // True when the event was input (and taken in here).
    bool HandleEvent(const SDL_Event& event);

    void BeginFrame(float unscaledTime, float unscaledDeltaTime) override;
    [[nodiscard]] const InputState& state() const override { return state_; }

private:
    void HandleKey(const SDL_KeyboardEvent& key);
    void HandleMouse(const SDL_Event& event);
    void HandleFinger(const SDL_TouchFingerEvent& finger);
    void JoystickAdded(int deviceIndex);
    void JoystickRemoved(SDL_JoystickID id);
    void JoystickButton(const SDL_JoyButtonEvent& button);
    void JoystickAxis(const SDL_JoyAxisEvent& axis);
    void GamepadAdded(int deviceIndex);
    void GamepadRemoved(SDL_JoystickID id);
    void GamepadAxis(const SDL_ControllerAxisEvent& axis);
    void GamepadButton(const SDL_ControllerButtonEvent& button);
    void OpenAccelerometer();

    InputState state_;
    KeyboardTilt tilt_;
    SDL_Sensor* accelerometer_ = nullptr;
    std::map<SDL_JoystickID, std::pair<SDL_Joystick*, int>> joysticks_;  // handle, number
    std::map<SDL_JoystickID, SDL_GameController*> gamepads_;
};

}  // namespace lintas
