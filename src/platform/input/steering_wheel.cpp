// SDL joystick reading in the wheel layout; see steering_wheel.h.
#include "platform/input/steering_wheel.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include <fmt/format.h>

#include "platform/core/log.h"

namespace lintas {
namespace {

// Polls SDL for steering wheels and keeps each one's last reading in a slot, up to kMaxWheels of
// them. Update drives the work: it refreshes SDL's joysticks, closes handles that have gone, opens
// new wheels, then copies axes, hats and buttons into the open slots. GetState and IsConnected
// only look at what that pass stored. Everything sits in one static table without locking, so the
// calls belong on one thread, and Initialize has to succeed before Update does anything.
struct Slot {
    SDL_JoystickGUID guid{};
    SDL_Joystick* joystick = nullptr;  // null while unplugged
    WheelInputState state;
};

struct Wheels {
    bool initialized = false;
    std::vector<Slot> slots;  // index = wheel index; slots outlive unplugging
};

Wheels& wheels() {
    static Wheels w;
    return w;
}

bool SameGuid(const SDL_JoystickGUID& a, const SDL_JoystickGUID& b) {
    return std::memcmp(a.data, b.data, sizeof(a.data)) == 0;
}

// Compares instance IDs, because device indexes shift as joysticks come and go and two wheels of
// one model can share a GUID. Unplugged slots have no handle to ask, hence the null test first.
bool AlreadyOpen(SDL_JoystickID id) {
    return std::any_of(wheels().slots.begin(), wheels().slots.end(), [id](const Slot& s) {
        return s.joystick && SDL_JoystickInstanceID(s.joystick) == id;
    });
}

// The slot this GUID had before, else a new one (if there is room).
Slot* SlotFor(const SDL_JoystickGUID& guid) {
    auto& slots = wheels().slots;
    // Only a free slot matches, so a second wheel with the same GUID gets a slot of its own
    // instead of taking over the first one's handle.
    for (auto& slot : slots)
        if (!slot.joystick && SameGuid(slot.guid, guid)) return &slot;
    // Slots of unplugged wheels count here too, since nothing but Shutdown removes them.
    if (slots.size() >= static_cast<size_t>(kMaxWheels)) return nullptr;
    slots.push_back(Slot{.guid = guid});
    return &slots.back();
}

void OpenNewWheels() {
    const int count = SDL_NumJoysticks();
    for (int device = 0; device < count; ++device) {
        if (SDL_JoystickGetDeviceType(device) != SDL_JOYSTICK_TYPE_WHEEL) continue;
        if (AlreadyOpen(SDL_JoystickGetDeviceInstanceID(device))) continue;
        Slot* slot = SlotFor(SDL_JoystickGetDeviceGUID(device));
        if (!slot) continue;
        // If this fails the slot keeps a null handle, so it still reads as unconnected and the
        // next Update tries again.
        slot->joystick = SDL_JoystickOpen(device);
        if (!slot->joystick) {
            Log::Warning(fmt::format("Steering wheel does not open: {}", SDL_GetError()));
            continue;
        }
        // Clears what was read before an unplugging; axes, hats or buttons the wheel does not have
        // then stay neutral.
        slot->state = WheelInputState{};
        Log::Info(fmt::format("Steering wheel {} connected: {}", slot - wheels().slots.data(),
                              SDL_JoystickName(slot->joystick)));
    }
}

void CloseUnplugged() {
    for (auto& slot : wheels().slots) {
        if (!slot.joystick || SDL_JoystickGetAttached(slot.joystick)) continue;
        SDL_JoystickClose(slot.joystick);
        slot.joystick = nullptr;
        Log::Info(fmt::format("Steering wheel {} disconnected", &slot - wheels().slots.data()));
    }
}

// Hundredths of a degree clockwise from up, 4500 per step: right and down together give 13500.
// Centred and any other combination fall to kPovCentered.
uint32_t PovFromHat(Uint8 hat) {
    switch (hat) {
        case SDL_HAT_UP:
            return 0;
        case SDL_HAT_RIGHTUP:
            return 4500;
        case SDL_HAT_RIGHT:
            return 9000;
        case SDL_HAT_RIGHTDOWN:
            return 13500;
        case SDL_HAT_DOWN:
            return 18000;
        case SDL_HAT_LEFTDOWN:
            return 22500;
        case SDL_HAT_LEFT:
            return 27000;
        case SDL_HAT_LEFTUP:
            return 31500;
        default:
            return WheelInputState::kPovCentered;
    }
}

void ReadState(SDL_Joystick* joystick, WheelInputState& state) {
    // SDL's axis number picks the field: a wheel with three axes fills lX, lY and lZ and leaves
    // the other five at 0. Further axes beyond the eight are ignored.
    int32_t* axes[] = {&state.lX,  &state.lY,  &state.lZ,           &state.lRx,
                       &state.lRy, &state.lRz, &state.rglSlider[0], &state.rglSlider[1]};
    const int axisCount = std::min<int>(SDL_JoystickNumAxes(joystick), std::size(axes));
    for (int i = 0; i < axisCount; ++i) *axes[i] = SDL_JoystickGetAxis(joystick, i);
    const int hatCount = std::min(SDL_JoystickNumHats(joystick), 4);
    for (int i = 0; i < hatCount; ++i)
        state.rgdwPOV[i] = PovFromHat(SDL_JoystickGetHat(joystick, i));
    const int buttonCount = std::min(SDL_JoystickNumButtons(joystick), 128);
    for (int i = 0; i < buttonCount; ++i)
        state.rgbButtons[i] = SDL_JoystickGetButton(joystick, i) ? 0x80 : 0;
}

}  // namespace

bool SteeringWheelSdk::Initialize() {
    // SDL counts subsystem starts, so a repeated call must not add one: Shutdown gives back just
    // one.
    if (wheels().initialized) return true;
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        Log::Warning(fmt::format("Steering wheels unavailable: {}", SDL_GetError()));
        return false;
    }
    wheels().initialized = true;
    return true;
}

void SteeringWheelSdk::Shutdown() {
    if (!wheels().initialized) return;
    for (auto& slot : wheels().slots)
        if (slot.joystick) SDL_JoystickClose(slot.joystick);
    // Forgets the GUIDs as well, so wheels are numbered afresh after the next Initialize.
    wheels() = Wheels{};
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

bool SteeringWheelSdk::initialized() {
    return wheels().initialized;
}

bool SteeringWheelSdk::Update() {
    if (!wheels().initialized) return false;
    SDL_JoystickUpdate();
    // Closing comes before opening so that a wheel replugged between two updates finds its old
    // slot free and keeps its index.
    CloseUnplugged();
    OpenNewWheels();
    for (auto& slot : wheels().slots)
        if (slot.joystick) ReadState(slot.joystick, slot.state);
    return true;
}

bool SteeringWheelSdk::IsConnected(int index) {
    return GetState(index) != nullptr;
}

// The pointer leads into the slot vector, which can move when an Update adds a wheel, so fetch it
// again after each Update.
const WheelInputState* SteeringWheelSdk::GetState(int index) {
    auto& slots = wheels().slots;
    if (index < 0 || static_cast<size_t>(index) >= slots.size()) return nullptr;
    Slot& slot = slots[static_cast<size_t>(index)];
    return slot.joystick ? &slot.state : nullptr;
}

}  // namespace lintas
