// The SDL id of a windowed runtime's window, for tests that post window events to it. Kept
// apart because render's headers cannot meet the UI's in one file.
#pragma once

#include <cstdint>

namespace lintas {
class Runtime;
}

namespace lintas::testing {

// 0 when the runtime has no window.
std::uint32_t WindowIdOf(Runtime& runtime);

}  // namespace lintas::testing
