// The steering-wheel device's component, declared to the registry.
#include "platform/core/registry.h"
#include "vehicle/logitech_input.h"
#include "vehicle/vehicle_hud_types.h"

namespace lintas {

void RegisterLogitechInputType(TypeRegistry& r) {
    r.Register<LogitechInput>("LogitechInput")
        .Field("xAxes", &LogitechInput::xAxes)
        .Field("GasInput", &LogitechInput::GasInput)
        .Field("BreakInput", &LogitechInput::BreakInput);
}

}  // namespace lintas
