// Bitmap: 8-bit RGBA pixels in memory, decoded from or encoded to PNG and JPEG.
// Depends on libpng and libjpeg only. Rows are stored top row first, as in the files.
// Pictures may come from the player's folders, so every decoder caps the file size
// and the decoded size and refuses (with a logged line) what does not decode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lintas {

enum class ImageFormat { kPng, kJpeg };

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, top row first

    [[nodiscard]] bool IsValid() const {
        return width > 0 && height > 0 && rgba.size() == size_t(width) * size_t(height) * 4;
    }
    // Flips rows in place (GL reads and writes bottom row first).
    void FlipVertically();
};

inline constexpr int kMaxImageDimension = 4096;
inline constexpr size_t kMaxImageFileBytes = 32u << 20;

// What a decode accepts and what it gives. A picture with a side over `maxSide` is refused
// before its pixels are decoded; with `fitSide` set, the result is scaled down (aspect kept)
// until neither side exceeds it, JPEGs already while decoding, so a big photo costs little.
struct DecodeOptions {
    int maxSide = kMaxImageDimension;
    int fitSide = 0;  // 0 keeps the picture's own size
};

// Decodes PNG or JPEG bytes, chosen by their signature. `what` names the source in log lines.
[[nodiscard]] std::optional<Bitmap> DecodeImage(std::span<const uint8_t> bytes,
                                               const std::string& what = "image",
                                               const DecodeOptions& options = {});
// Reads and decodes a file; missing, oversized or broken files give nullopt and a log line.
[[nodiscard]] std::optional<Bitmap> LoadImageFile(const std::string& path,
                                                  const DecodeOptions& options = {});
// The picture scaled down by area averaging so neither side exceeds `fitSide`; a picture that
// already fits is returned as it is.
[[nodiscard]] Bitmap ScaleToFit(Bitmap image, int fitSide);

// Encodes to memory; JPEG quality is 1..100 and drops alpha.
[[nodiscard]] std::vector<uint8_t> EncodeImage(const Bitmap& image, ImageFormat format,
                                               int jpegQuality = 90);
// Writes PNG or JPEG, chosen from the extension (".jpg"/".jpeg" give JPEG, anything else PNG).
bool SaveImageFile(const Bitmap& image, const std::string& path);

}  // namespace lintas
