// The wheel set-up page; see wheel_page.h.
#include "menu/wheel_page.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "menu/binding_label.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/input/input_map.h"
#include "platform/ui/image.h"
#include "profile/control_bindings.h"

namespace lintas {
namespace {

// Lets the player assign joystick axes to four driving roles and shows axes and results live.
// PilihSumbu starts a capture, and Update polls it each frame until it is bound, cleared,
// cancelled or the device goes; picking_ holds the waiting role, or -1 for none. Balik and the
// dead zone buttons edit a copy of the current binding instead. All changes go through Store into
// the wheel slot, and the page keeps no copy: ShowRoles reads the bindings afresh each frame, so a
// change appears without further notice.
struct Role {
    const char* name;    // the row's object and label
    const char* action;  // whose wheel slot it sets
    bool pedal;
};
// The position in this table is the role number the buttons pass and picking_ holds, so reordering
// rows reassigns the buttons. The names are also part of the object paths ShowRoles looks up.
// Steering is stored under SteerRight alone, as one whole axis.
constexpr std::array<Role, 4> kRoles{{{"Setir", "SteerRight", false},
                                      {"Gas", "Throttle", true},
                                      {"Rem", "Brake", true},
                                      {"Kopling", "Clutch", true}}};

constexpr float kDeadZoneStep = 0.05f;
constexpr float kMaxDeadZone = 0.5f;
constexpr Color kBound{0.97f, 0.97f, 0.97f, 1.f};
constexpr Color kAbsent{0.6f, 0.62f, 0.66f, 1.f};
constexpr const char* kIdleHint =
    "Pilih sumbu lalu gerakkan: setir diputar ke kanan, pedal diinjak penuh. Esc batal.";

// The wheel: the first joystick that is not a pad, else any.
const JoystickDevice* Wheel(const InputState& state) {
    const auto joysticks = state.joysticks();
    for (const JoystickDevice& device : joysticks)
        if (!device.gamepad) return &device;
    return joysticks.empty() ? nullptr : &joysticks.front();
}

// Role numbers come from outside through the public methods, so they are checked here before they
// index kRoles.
bool ValidRole(int role) {
    return role >= 0 && role < static_cast<int>(kRoles.size());
}

// Gives an empty binding when the action has no wheel slot or the slot holds something other than
// a joystick axis. Callers therefore need only one test, empty(), to leave such a role alone.
InputBinding WheelBinding(int role) {
    const auto* slots = InputMap::Slots(kRoles[static_cast<size_t>(role)].action);
    if (!slots || slots->size() <= static_cast<size_t>(controls::kWheelSlot)) return {};
    const InputBinding& bound = (*slots)[controls::kWheelSlot].bound;
    return bound.kind == BindingKind::JoystickAxis ? bound : InputBinding{};
}

// Null when either the path or the component is missing. Say accepts that null, and callers that
// use the result directly test it first.
template <typename T>
T* Under(Transform& root, const std::string& path) {
    Transform* found = root.Find(path);
    return found ? found->GetComponent<T>() : nullptr;
}

void Say(Text* text, const std::string& value, Color color = kBound) {
    if (!text) return;
    // Update calls this every frame, so the text is set only when it differs.
    if (text->text() != value) text->SetText(value);
    text->SetColor(color);
}

}  // namespace

void WheelPage::OnEnable() {
    // Drops a pick left waiting when the page was last closed; Update polls the capture only while
    // picking_ is 0 or more.
    picking_ = -1;
    Say(hint.get(), kIdleHint);
}

void WheelPage::Tutup() {
    gameObject().SetActive(false);
    if (controlsPanel) controlsPanel->SetActive(true);
}

void WheelPage::PilihSumbu(int role) {
    const JoystickDevice* device = Wheel(Input::state());
    if (!ValidRole(role) || !device) {
        Say(hint.get(), "Sambungkan roda kemudi atau joystick dulu.");
        return;
    }
    picking_ = role;
    // Kept so Update can tell when this very device is unplugged and end the wait. Picking another
    // role while one waits simply moves the wait to the new role.
    pickingDevice_ = device->guid;
    capture_.Begin(Input::state(), true, device->guid);
    Say(hint.get(), fmt::format("{}: gerakkan sumbunya sekarang... (Esc batal)",
                                kRoles[static_cast<size_t>(role)].name));
}

void WheelPage::Balik(int role) {
    if (!ValidRole(role)) return;
    InputBinding binding = WheelBinding(role);
    if (binding.empty()) return;
    // Only the direction flips; axis, range and dead zone are stored back as they were.
    binding.inverted = !binding.inverted;
    Store(role, binding);
}

void WheelPage::ZonaTambah(int role) {
    StepDeadZone(role, kDeadZoneStep);
}

void WheelPage::ZonaKurang(int role) {
    StepDeadZone(role, -kDeadZoneStep);
}

void WheelPage::StepDeadZone(int role, float step) {
    if (!ValidRole(role)) return;
    InputBinding binding = WheelBinding(role);
    if (binding.empty()) return;
    // Kept on whole steps, so repeated presses do not drift.
    const float steps = std::round((binding.deadZone + step) / kDeadZoneStep);
    // From 0.12, a step up gives 0.17 / 0.05 = 3.4, rounded to 3 steps, so 0.15. At 0.5 a further
    // step up gives 11 steps, 0.55, and is clamped back to 0.5; a step down from 0 gives -1 step
    // and stays at 0.
    binding.deadZone = std::clamp(steps * kDeadZoneStep, 0.f, kMaxDeadZone);
    Store(role, binding);
}

void WheelPage::Store(int role, const InputBinding& binding) {
    const controls::Action* action = controls::FindAction(kRoles[static_cast<size_t>(role)].action);
    if (!action) return;
    controls::Bind(*action, controls::kWheelSlot, binding);
    Log::Info(fmt::format("Wheel {} set to \"{}\"", kRoles[static_cast<size_t>(role)].name,
                          FormatBinding(binding)));
}

void WheelPage::Update() {
    const InputState& state = Input::state();
    // The capture is handled before anything is drawn, so a new binding already shows in this
    // frame's rows.
    if (picking_ >= 0) {
        switch (capture_.Poll(state)) {
            case BindingCapture::Outcome::Waiting:
                break;
            case BindingCapture::Outcome::Bound: {
                InputBinding binding = capture_.binding();
                // A captured binding replaces the old one whole, so the dead zone the player had
                // set is carried over; it has to be read before Store overwrites the slot.
                binding.deadZone = WheelBinding(picking_).deadZone;
                // Pedals keep the range and direction as captured. Steering is widened: if turning
                // right moved the axis to its negative side, the binding becomes the full axis,
                // inverted, so right still counts as positive.
                if (!kRoles[static_cast<size_t>(picking_)].pedal) {
                    // Steering uses the whole axis; turned right to pick it, it reads right.
                    binding.inverted = binding.range == AxisRange::Negative;
                    binding.range = AxisRange::Full;
                }
                Store(picking_, binding);
                picking_ = -1;
                Say(hint.get(), kIdleHint);
                break;
            }
            case BindingCapture::Outcome::Cleared:
            case BindingCapture::Outcome::Cancelled:
                picking_ = -1;
                Say(hint.get(), kIdleHint);
                break;
        }
        // The wheel went while the page waited for it.
        if (picking_ >= 0 && !state.FindJoystick(pickingDevice_)) picking_ = -1;
    }
    // Looked up again each frame and not stored, so plugging in or removing a device shows at once
    // and no pointer to a device is kept between frames.
    const JoystickDevice* device = Wheel(state);
    Say(deviceName.get(),
        device ? fmt::format("Perangkat: {} ({} sumbu)", device->name, device->axisCount)
               : "Tidak ada roda kemudi atau joystick tersambung",
        device ? kBound : kAbsent);
    ShowAxes(device);
    ShowRoles(device);
}

void WheelPage::ShowAxes(const JoystickDevice* device) {
    for (int axis = 0; axis < kMaxJoystickAxes; ++axis) {
        Transform* row = transform().Find(fmt::format("Sumbu/Sumbu{}", axis));
        if (!row) continue;
        // The null test comes first, so with no device all axis rows are hidden and the loop goes
        // on before reading a value.
        const bool shown = device && axis < device->axisCount;
        if (row->gameObject().activeSelf() != shown) row->gameObject().SetActive(shown);
        if (!shown) continue;
        const float value = device->axes[static_cast<size_t>(axis)];
        // Maps the axis range -1 to 1 onto a fill of 0 to 1: -1 is empty, 0 is half and 1 is full.
        if (Image* fill = Under<Image>(*row, "Isi")) fill->SetFillAmount((value + 1.f) * 0.5f);
        Say(Under<Text>(*row, "Nilai"), fmt::format("Sumbu {}: {:+.2f}", axis, value));
    }
}

void WheelPage::ShowRoles(const JoystickDevice* device) {
    const InputState& state = Input::state();
    for (size_t role = 0; role < kRoles.size(); ++role) {
        Transform* row = transform().Find(fmt::format("Peran/{}", kRoles[role].name));
        if (!row) continue;
        const InputBinding binding = WheelBinding(static_cast<int>(role));
        // Bound, but its device is not connected now. The binding is only marked and greyed, never
        // removed, so it works again when the device returns.
        const bool absent = !binding.empty() && !BindingPresent(binding, state);
        std::string axis = picking_ == static_cast<int>(role) ? "..."
                           : binding.empty()                  ? "Pilih sumbu"
                                                              : BindingLabel(binding);
        if (absent) axis += " (tidak ada)";
        Say(Under<Text>(*row, "Sumbu/Label"), axis, absent ? kAbsent : kBound);
        Say(Under<Text>(*row, "Balik/Label"), binding.inverted ? "Balik: ya" : "Balik: tidak");
        // Rounded and not cut off, because a step such as 0.15 is not exact in a float and could
        // otherwise show one percent too low.
        Say(Under<Text>(*row, "Zona"),
            fmt::format("Zona mati {}%", static_cast<int>(std::lround(binding.deadZone * 100.f))));
        // What the game reads from it now: the left half of the bar is steering left.
        const float value = binding.empty() || !device ? 0.f : BindingValue(binding, state);
        // A pedal's value fills the bar directly. Steering is centred: -0.5 fills 0.25, 0 fills
        // half and 1 fills it all.
        if (Image* fill = Under<Image>(*row, "Hasil/Isi"))
            fill->SetFillAmount(kRoles[role].pedal ? value : (value + 1.f) * 0.5f);
    }
}

}  // namespace lintas
