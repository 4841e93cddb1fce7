// Setir: pointer listeners, spring-back and the wheel's value.
#include "vehicle/setir.h"

#include <cmath>

#include "platform/input/touch_input.h"

namespace lintas {

namespace {
constexpr const char* kSteerAxis = "Horizontal";
}

float Setir::GetInput() {
    // Scaling before dividing keeps exact halves exact, so ties really go to even.
    return Mathf::Round(wheelAngle * 1000.f / maxAngle) / 1000.f;
}

int Setir::GetAngle() {
    return static_cast<int>(std::floor(wheelAngle));
}

void Setir::Start() {
    Image* image = setir ? setir.get() : GetComponent<Image>();
    GameObject& wheel = image ? image->gameObject() : gameObject();
    wheelRect = wheel.GetComponent<RectTransform>();
    canvasGroup = wheel.GetComponent<CanvasGroup>();
    Vector3 centre = wheel.transform().position();
    wheelCenter = {centre.x, centre.y};
    if (canvasGroup) canvasGroup->SetAlpha(defaultAlpha);
    eventTrigger = wheel.GetComponent<EventTrigger>();
    if (!eventTrigger) eventTrigger = wheel.AddComponent<EventTrigger>();
    eventTrigger->AddListener(EventTriggerType::PointerDown,
                              [this](PointerEventData& e) { OnPress(e); });
    eventTrigger->AddListener(EventTriggerType::Drag, [this](PointerEventData& e) { OnDragTo(e); });
    eventTrigger->AddListener(EventTriggerType::EndDrag, [this](PointerEventData&) { Release(); });
}

void Setir::OnPress(PointerEventData& e) {
    e.Use();
    // The layout may have moved the wheel since Start (a resized window): take its centre now.
    Vector3 centre = (wheelRect ? wheelRect->transform() : transform()).position();
    wheelCenter = {centre.x, centre.y};
    isHold = true;
    touchPos = e.position;
    wheelTempAngle = PointerAngle();
}

void Setir::OnDragTo(PointerEventData& e) {
    e.Use();
    touchPos = e.position;
}

void Setir::Release() {
    isHold = false;
}

float Setir::PointerAngle() const {
    return Vector2::Angle({0.f, 1.f}, touchPos - wheelCenter);
}

void Setir::Update() {
    if (!isHold) {
        SpringBack();
    } else if (Interactable) {
        FollowPointer();
    }
    Transform& turned = wheelRect ? wheelRect->transform() : transform();
    turned.SetRotation(Quaternion::Euler(0.f, 0.f, -wheelAngle));
    // An idle wheel stays quiet, so other writers of the axis (the left/right buttons, an
    // autopilot) are not overwritten with its zero every frame.
    float value = GetInput();
    if (isHold || value != sentInput_) {
        TouchInput::SetAxis(AxisFeed::Control, kSteerAxis, value);
        sentInput_ = value;
    }
}

void Setir::OnDisable() {
    if (sentInput_ != 0.f) TouchInput::SetAxis(AxisFeed::Control, kSteerAxis, 0.f);
    sentInput_ = 0.f;
}

void Setir::SpringBack() {
    if (canvasGroup) canvasGroup->SetAlpha(defaultAlpha);
    if (Mathf::Approximately(wheelAngle, 0.f)) return;
    if (std::fabs(wheelFreeSpeed) > std::fabs(wheelAngle))
        wheelAngle = 0.f;
    else
        wheelAngle += wheelAngle > 0.f ? -wheelFreeSpeed : wheelFreeSpeed;
}

void Setir::FollowPointer() {
    if (canvasGroup) canvasGroup->SetAlpha(activeAlpha);
    wheelNewAngle = PointerAngle();
    if (Vector2::Distance(touchPos, wheelCenter) > centerDeadZoneRadius) {
        float d = wheelNewAngle - wheelTempAngle;
        wheelAngle += touchPos.x > wheelCenter.x ? d : -d;
        wheelAngle = Mathf::Clamp(wheelAngle, -maxAngle, maxAngle);
    }
    wheelTempAngle = wheelNewAngle;
}

}  // namespace lintas
