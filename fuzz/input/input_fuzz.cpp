// libFuzzer target: any bytes as a controller mapping file and as a stored binding. The
// parser must name or keep every line and never crash; a binding that parses must come back
// the same through its text form and read a finite value in [-1, 1].
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/input/controller_mappings.h"
#include "platform/input/input_binding.h"

using namespace lintas;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)ParseControllerMappings(text, "Linux");
    const auto binding = ParseBinding(text);
    if (!binding) return 0;
    const auto again = ParseBinding(FormatBinding(*binding));
    if (!again || FormatBinding(*again) != FormatBinding(*binding)) std::abort();
    for (float raw : {-1.f, -0.3f, 0.f, 0.7f, 1.f}) {
        const float v = ShapeAxis(*binding, raw);
        if (!std::isfinite(v) || v < -1.f || v > 1.f) std::abort();
    }
    return 0;
}
