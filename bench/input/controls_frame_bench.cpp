// One frame's work of the bound controls with every default in place and a pad and a wheel
// plugged in: the three vehicle axes fed from their actions, and every action asked whether
// it went down (as the HUD's buttons, the camera and the tow do), with the inputs moving.
#include <benchmark/benchmark.h>

#include "platform/input/input_map.h"
#include "profile/control_bindings.h"

namespace lintas {
namespace {

void BM_ControlsFrame(benchmark::State& state) {
    controls::Load();
    InputState input;
    input.PadConnected();
    JoystickDevice wheel;
    wheel.number = 1;
    wheel.guid = "030000006d04000094c2000011010000";
    wheel.axisCount = 4;
    input.JoystickConnected(wheel);
    const auto actions = controls::Actions();
    controls::Bind(*controls::FindAction("Throttle"), controls::kWheelSlot,
                   *ParseBinding("wheel 030000006d04000094c2000011010000 pedal 2 invert"));
    int frame = 0;
    int downs = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(frame++ % 120) / 60.f - 1.f;
        input.SetPadAxis(0, t);
        input.SetJoystickAxis(1, 2, -t);
        if (frame % 30 == 0) input.KeyPressed(KeyCode::L);
        if (frame % 30 == 1) input.KeyReleased(KeyCode::L);
        input.BeginFrame(static_cast<float>(frame) / 60.f);
        InputMap::FeedAxes(input);
        for (const controls::Action& action : actions) downs += InputMap::Down(action.id, input);
    }
    benchmark::DoNotOptimize(downs);
    InputMap::Reset();
}
BENCHMARK(BM_ControlsFrame);

}  // namespace
}  // namespace lintas
