// Screen facts, main thread only. Headless runs start at 1280 x 720.
#include "platform/render/screen.h"

#include <algorithm>

namespace lintas {
namespace {

int screen_width = 1280;
int screen_height = 720;
float screen_scale = 1.f;

}  // namespace

int Screen::width() {
    return screen_width;
}
int Screen::height() {
    return screen_height;
}
float Screen::pixelScale() {
    return screen_scale;
}

void Screen::Set(int width, int height, float pixelScale) {
    screen_width = std::max(width, 1);
    screen_height = std::max(height, 1);
    screen_scale = pixelScale > 0.f ? pixelScale : 1.f;
}

}  // namespace lintas
