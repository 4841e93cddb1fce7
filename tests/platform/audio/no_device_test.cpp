// With no sound device the engine falls back to the silent clock and says so once.
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/audio/audio_engine.h"
#include "platform/core/log.h"

namespace lintas {
namespace {

TEST(NoDeviceTest, FallsBackToSilentAndLogsOnce) {
    // A driver list naming nothing that exists, read at this process's first AL call.
    setenv("ALSOFT_DRIVERS", "nosuchdriver", 1);
    LogCapture log;
    for (int i = 0; i < 2; ++i) {
        AudioEngine engine(AudioOutput::Device);
        EXPECT_TRUE(engine.silent());
        EXPECT_EQ(engine.backend().name(), "silent");
    }
    EXPECT_EQ(log.texts().size(), 1u);
}

}  // namespace
}  // namespace lintas
