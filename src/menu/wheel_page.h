// WheelPage: the "Roda" set-up page for a steering wheel (or any joystick that is not a pad).
// It shows every axis of the connected device live, and for steering, throttle, brake and
// clutch lets the player pick the axis (by moving it), invert it and set its dead zone, with
// the result shown live beside it. The choice is the wheel slot of those actions in the
// profile, so the controls page shows it too, and a wheel that is unplugged leaves it
// stored but shown as absent. Rows are the generated "Sumbu/Sumbu<n>" and "Peran/<role>"
// objects below the page. Depends on core, ui, input (capture) and the profile's controls.
#pragma once

#include <string>

#include "platform/core/object.h"
#include "platform/input/binding_capture.h"
#include "platform/ui/text.h"

namespace lintas {

class WheelPage : public Component {
public:
    Ref<GameObject> controlsPanel;  // where "Kembali" returns
    Ref<Text> deviceName;
    Ref<Text> hint;

    void OnEnable() override;
    void Update() override;

    // Roles: 0 steering, 1 throttle, 2 brake, 3 clutch.
    void PilihSumbu(int role);  // waits for the axis the player moves
    void Balik(int role);       // inverts it
    void ZonaTambah(int role);  // a wider dead zone
    void ZonaKurang(int role);  // a narrower one
    void Tutup();

    [[nodiscard]] int picking() const { return picking_; }

private:
    void ShowAxes(const JoystickDevice* device);
    void ShowRoles(const JoystickDevice* device);
    void Store(int role, const InputBinding& binding);
    void StepDeadZone(int role, float step);

    BindingCapture capture_;
    int picking_ = -1;
    std::string pickingDevice_;
};

}  // namespace lintas
