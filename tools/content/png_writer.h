// RGBA images of the generators and their PNG files (libpng).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace lintas::content {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // row-major, top row first

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 255) {}

    // Colour components 0..1, clamped.
    void Set(int x, int y, std::array<double, 3> rgb, double a = 1.0);
    [[nodiscard]] std::array<uint8_t, 4> At(int x, int y) const;
};

bool WritePng(const Image& image, const std::filesystem::path& file);
bool ReadPng(const std::filesystem::path& file, Image& image);

}  // namespace lintas::content
