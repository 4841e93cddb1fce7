// How a binding reads on the controls pages: "Panah kiri", "Pad A", "Pad LX-",
// "Tombol 3", "Roda pedal 2 (balik)", "-" for an empty slot. Depends on the input bindings.
#pragma once

#include <string>

#include "platform/input/input_binding.h"

namespace lintas {

[[nodiscard]] std::string BindingLabel(const InputBinding& binding);

}  // namespace lintas
