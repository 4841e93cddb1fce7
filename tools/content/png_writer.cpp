// PNG writing and reading through libpng's simplified API.
#include "content/png_writer.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lintas::content {

void Image::Set(int x, int y, std::array<double, 3> rgb, double a) {
    // Four bytes per pixel, rows from the top: (3, 2) in an image 10 wide starts at byte 92. x and
    // y must lie inside the image.
    uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::lround(std::clamp(rgb[k], 0.0, 1.0) * 255));
    p[3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0, 1.0) * 255));
}

std::array<uint8_t, 4> Image::At(int x, int y) const {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool WritePng(const Image& image, const std::filesystem::path& file) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // A row stride of 0 tells libpng the rows are tightly packed, as `rgba` holds them.
    const int ok = png_image_write_to_file(&png, file.c_str(), 0, image.rgba.data(), 0, nullptr);
    png_image_free(&png);
    return ok != 0;
}

// If the header can't be read, `image` stays as it was; if the pixels fail later, it has already
// been replaced.
bool ReadPng(const std::filesystem::path& file, Image& image) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str())) return false;
    // Set between the two read calls, this makes libpng convert whatever the file holds to RGBA,
    // matching the buffer sized below.
    png.format = PNG_FORMAT_RGBA;
    image = Image(static_cast<int>(png.width), static_cast<int>(png.height));
    const int ok = png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr);
    png_image_free(&png);
    return ok != 0;
}

}  // namespace lintas::content
