// The vehicle input and the HUD controls of the vehicle module, declared to the registry.
#include "vehicle/vehicle_hud_types.h"

#include "platform/core/registry.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_codecs.h"
#include "vehicle/axis_button.h"
#include "vehicle/combo_gauge.h"
#include "vehicle/pedal_axes.h"
#include "vehicle/setir.h"
#include "vehicle/tombol_tahan.h"
#include "vehicle/transmisi.h"
#include "vehicle/vehiclel_input.h"

namespace lintas {

// Declares the module's input and HUD components to the type registry in one pass, each with its
// fields and, for some, callable operations. A string gives the public name and a member pointer
// supplies the class and type behind it. Renaming a member therefore breaks the build here, but
// its string is not checked by the compiler and has to be kept in step by hand. A new public
// member stays unknown to the registry until it is added to its chain.
void RegisterVehicleHudTypes(TypeRegistry& r) {
    // The spelling of the name, with its second "l", is the class's own and has to be used as it
    // stands.
    r.Register<VehiclelInput>("VehiclelInput")
        .Field("target", &VehiclelInput::target)
        .Field("steeringWheelController", &VehiclelInput::steeringWheelController)
        .Field("Tilt", &VehiclelInput::Tilt)
        .Field("steerInput", &VehiclelInput::steerInput)
        .Field("handbrakeInput", &VehiclelInput::handbrakeInput)
        .Field("forwardInput", &VehiclelInput::forwardInput)
        .Field("reverseInput", &VehiclelInput::reverseInput);
    // Settings and running state are listed side by side. Setir::Start assigns wheelRect,
    // canvasGroup, eventTrigger and wheelCenter itself, so values given to these beforehand do not
    // last. The private sentInput_ is left out.
    r.Register<Setir>("Setir")
        .Field("setir", &Setir::setir)
        .Field("maxAngle", &Setir::maxAngle)
        .Field("wheelFreeSpeed", &Setir::wheelFreeSpeed)
        .Field("centerDeadZoneRadius", &Setir::centerDeadZoneRadius)
        .Field("defaultAlpha", &Setir::defaultAlpha)
        .Field("activeAlpha", &Setir::activeAlpha)
        .Field("Interactable", &Setir::Interactable)
        .Field("wheelRect", &Setir::wheelRect)
        .Field("canvasGroup", &Setir::canvasGroup)
        .Field("wheelAngle", &Setir::wheelAngle)
        .Field("wheelTempAngle", &Setir::wheelTempAngle)
        .Field("wheelNewAngle", &Setir::wheelNewAngle)
        .Field("isHold", &Setir::isHold)
        .Field("wheelCenter", &Setir::wheelCenter)
        .Field("touchPos", &Setir::touchPos)
        .Field("eventTrigger", &Setir::eventTrigger)
        .Operation("GetInput", &Setir::GetInput)
        .Operation("GetAngle", &Setir::GetAngle)
        .Operation("isPressed", &Setir::isPressed);
    // Setting ReverseGear changes only the flag; the picture and the control sets follow at the
    // next ToggleReverse, which flips it first. A starting value of true therefore needs a scene
    // already laid out for reverse.
    r.Register<Transmisi>("Transmisi")
        .Field("ReverseSprite_D", &Transmisi::ReverseSprite_D)
        .Field("ReverseSprite_R", &Transmisi::ReverseSprite_R)
        .Field("ReverseTarget", &Transmisi::ReverseTarget)
        .Field("ReverseGear", &Transmisi::ReverseGear)
        .Field("Maju", &Transmisi::Maju)
        .Field("Mundur", &Transmisi::Mundur)
        .Operation("ToggleReverse", &Transmisi::ToggleReverse);
    // HandBreak adds no members, so naming its base is all it needs.
    r.Register<HandBreak>("HandBreak").Base<Transmisi>();
    r.Register<AxisButton>("AxisButton")
        .Field("axisName", &AxisButton::axisName)
        .Field("value", &AxisButton::value);
    // A starting isOn of true counts as already pressed: a latched button then runs `onUp` on its
    // first press, and a held one ignores presses until it is released.
    r.Register<TombolTahan>("TombolTahan")
        .Field("onDown", &TombolTahan::onDown)
        .Field("onUp", &TombolTahan::onUp)
        .Field("latch", &TombolTahan::latch)
        .Field("isOn", &TombolTahan::isOn)
        .Operation("Press", &TombolTahan::Press)
        .Operation("Release", &TombolTahan::Release);
    // The action is looked up by this text, and TombolKey::Start logs a warning when the input map
    // has no such name.
    r.Register<TombolKey>("TombolKey").Field("action", &TombolKey::action);
    r.Register<PedalAxes>("PedalAxes").Field("axisNames", &PedalAxes::axisNames);
    r.Register<ComboGauge>("ComboGauge")
        .Field("Gear", &ComboGauge::Gear)
        .Field("Speed", &ComboGauge::Speed)
        .Field("GearLabel", &ComboGauge::GearLabel)
        .Field("SpeedLabel", &ComboGauge::SpeedLabel)
        .Field("player", &ComboGauge::player)
        .Field("vehicleManager", &ComboGauge::vehicleManager)
        .Field("maxValue", &ComboGauge::maxValue)
        .Field("startAngle", &ComboGauge::startAngle)
        .Field("endAngle", &ComboGauge::endAngle)
        .Field("needle", &ComboGauge::needle)
        .Field("currentValue", &ComboGauge::currentValue)
        .Field("angle", &ComboGauge::angle)
        .Field("prevAngle", &ComboGauge::prevAngle)
        .Field("percent", &ComboGauge::percent);
}

}  // namespace lintas
