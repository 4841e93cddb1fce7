// The picture of the next frame a world renders, read back from the screen, for tests that
// draw real frames offscreen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/core/world.h"
#include "platform/render/image.h"
#include "platform/render/screen_capture.h"

namespace lintas::testing {

// Steps the world once; an empty picture (and a failed expectation) when nothing was captured.
inline Bitmap RenderedFrame(World& world) {
    std::shared_ptr<Texture2D> shot;
    ScreenCapture::CaptureScreenshotAsTexture([&](std::shared_ptr<Texture2D> t) { shot = t; });
    world.Step();
    EXPECT_TRUE(shot);
    return shot ? shot->image() : Bitmap{};
}

// How many pixels are exactly this colour (a background no drawn surface should show).
inline int PixelsOfColour(const Bitmap& image, uint8_t r, uint8_t g, uint8_t b) {
    int count = 0;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        count += image.rgba[i] == r && image.rgba[i + 1] == g && image.rgba[i + 2] == b;
    return count;
}

}  // namespace lintas::testing
