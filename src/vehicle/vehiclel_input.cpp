// VehiclelInput: axis reads, the forward/reverse rule and the tilt feed.
#include "vehicle/vehiclel_input.h"

#include <cmath>

#include "platform/input/input.h"
#include "platform/input/touch_input.h"
#include "platform/prefs/player_prefs.h"
#include "vehicle/setir.h"

namespace lintas {

namespace {
constexpr float kThreshold = 0.1f;  // on speed (m/s) and on pedal input
constexpr const char* kSetirKey = "Setir";
constexpr const char* kTiltMode = "Tilt";
}  // namespace

PedalCommand VehiclelInput::ResolvePedals(float speed, float forward, float reverse) {
    if (speed > kThreshold) return {forward, reverse};
    if (reverse > kThreshold) return {-reverse, 0.f};
    if (forward > kThreshold) {
        // Rolling backwards: the forward pedal brakes first.
        if (speed < -kThreshold) return {0.f, forward};
        return {forward, 0.f};
    }
    return {};
}

float VehiclelInput::TiltSteer(Vector3 a) {
    float angle = 0.f;
    if (a.x != 0.f || a.y != 0.f || a.z != 0.f) angle = std::atan2(a.x, -a.y) * 57.29578f;
    float t = Mathf::Clamp01(Mathf::InverseLerp(-90.f, 90.f, angle));
    return 2.f * t - 1.f;
}

void VehiclelInput::OnEnable() {
    m_SteerAxis = std::make_shared<VirtualAxis>("Horizontal");
    // A vehicle of the trip being replaced may still hold the axis until its end of frame.
    VirtualInput::UnRegisterVirtualAxis(m_SteerAxis->name());
    VirtualInput::RegisterVirtualAxis(m_SteerAxis);
    if (!target) target = GetComponent<VehicleController>();
}

void VehiclelInput::OnDisable() {
    // Only the axis this component registered goes; another owner's stays.
    if (VirtualInput::VirtualAxisReference(m_SteerAxis->name()) == m_SteerAxis)
        VirtualInput::UnRegisterVirtualAxis(m_SteerAxis->name());
}

void VehiclelInput::Start() {
    if (GameObject* wheel = GameObject::FindWithTag("Setir"))
        steeringWheelController = wheel->GetComponent<Setir>();
    Tilt = PlayerPrefs::GetString(kSetirKey) == kTiltMode;
}

void VehiclelInput::Update() {
    if (!Tilt) return;
    m_SteerAxis->Update(TiltSteer(Input::acceleration()));
}

void VehiclelInput::FixedUpdate() {
    VehicleController* controller = target.get();
    if (!controller) return;
    bool tilt = PlayerPrefs::GetString(kSetirKey) == kTiltMode;
    float steer = tilt ? VirtualInput::GetAxis("Horizontal") : TouchInput::GetAxis("Horizontal");
    steerInput = Mathf::Clamp(steer, -1.f, 1.f);
    handbrakeInput = Mathf::Clamp01(VirtualInput::GetAxis("Jump"));
    float v = VirtualInput::GetAxis("Vertical");
    forwardInput = Mathf::Clamp01(v);
    reverseInput = Mathf::Clamp01(-v);
    PedalCommand pedals = ResolvePedals(controller->speed(), forwardInput, reverseInput);
    controller->steerInput = steerInput;
    controller->throttleInput = pedals.throttle;
    controller->brakeInput = pedals.brake;
    controller->handbrakeInput = handbrakeInput;
}

}  // namespace lintas
