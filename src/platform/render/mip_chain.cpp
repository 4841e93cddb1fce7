#include "platform/render/mip_chain.h"

#include <algorithm>

namespace lintas {

Bitmap HalfSize(const Bitmap& image) {
    Bitmap half;
    half.width = std::max(1, image.width / 2);
    half.height = std::max(1, image.height / 2);
    half.rgba.resize(size_t(half.width) * size_t(half.height) * 4);
    const auto source = [&](int x, int y) {
        return image.rgba.data() + (size_t(y) * size_t(image.width) + size_t(x)) * 4;
    };
    // Even sides (a power-of-two texture, down to its last levels): each pixel averages one
    // 2 x 2 block, in a loop the compiler can widen. The UI's 8 MB atlas spent most of its
    // preparation in the general loop below.
    if (image.width % 2 == 0 && image.height % 2 == 0) {
        const size_t rowBytes = size_t(image.width) * 4;
        for (int y = 0; y < half.height; ++y) {
            const uint8_t* top = image.rgba.data() + size_t(2 * y) * rowBytes;
            const uint8_t* bottom = top + rowBytes;
            uint8_t* out = half.rgba.data() + size_t(y) * size_t(half.width) * 4;
            for (size_t i = 0; i < size_t(half.width) * 4; ++i) {
                const size_t at = (i / 4) * 8 + i % 4;
                const unsigned sum = unsigned(top[at]) + top[at + 4] + bottom[at] + bottom[at + 4];
                out[i] = uint8_t((sum + 2) / 4);
            }
        }
        return half;
    }
    // The source columns and rows each target pixel covers: two, or three at an odd end.
    const auto span = [](int i, int halfSide, int side) {
        const int first = std::min(2 * i, side - 1);
        const int last = (i == halfSide - 1) ? side - 1 : std::min(2 * i + 1, side - 1);
        return std::pair{first, last};
    };
    for (int y = 0; y < half.height; ++y) {
        const auto [y0, y1] = span(y, half.height, image.height);
        for (int x = 0; x < half.width; ++x) {
            const auto [x0, x1] = span(x, half.width, image.width);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy <= y1; ++sy)
                for (int sx = x0; sx <= x1; ++sx)
                    for (int c = 0; c < 4; ++c) sum[c] += source(sx, sy)[c];
            const unsigned count = unsigned((y1 - y0 + 1) * (x1 - x0 + 1));
            uint8_t* out = half.rgba.data() + (size_t(y) * size_t(half.width) + size_t(x)) * 4;
            for (int c = 0; c < 4; ++c) out[c] = uint8_t((sum[c] + count / 2) / count);
        }
    }
    return half;
}

std::vector<Bitmap> UploadLevels(Bitmap image, bool bottomUp, bool mipmapped) {
    if (!bottomUp) image.FlipVertically();
    std::vector<Bitmap> levels;
    levels.push_back(std::move(image));
    while (mipmapped && (levels.back().width > 1 || levels.back().height > 1))
        levels.push_back(HalfSize(levels.back()));
    return levels;
}

}  // namespace lintas
