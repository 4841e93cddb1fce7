// The main of every test program. Tests run headless whoever starts them (CTest, a debugger,
// a shell): offscreen video and OpenAL's null driver unless the caller chose others, and the
// source folder for fixtures that live in the repository.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("LINTAS_SOURCE_DIR", LINTAS_SOURCE_DIR, 0);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
