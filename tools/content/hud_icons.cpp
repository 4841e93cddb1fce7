// HUD icons (see hud_icons.h).
#include "content/hud_icons.h"

#include <algorithm>
#include <cmath>

namespace lintas::content {

Image SynthTeleportIcon(int size) {
    Image img(size, size);
    const double px = 1.0 / size;
    const auto cover = [&](double inside) { return std::clamp(inside / px + 0.5, 0.0, 1.0); };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double dx = (x + 0.5) / size - 0.5, dy = 0.5 - (y + 0.5) / size;  // y up
            const double d = std::sqrt(dx * dx + dy * dy);
            // The ring, open at the bottom where the pin's point reaches it.
            double ring = std::min(cover(0.48 - d), cover(d - 0.41));
            if (dy < -0.3 && std::abs(dx) < 0.1) ring = 0.0;
            // The pin: a round head tapering to a point, with a hole in the head.
            const double head = std::sqrt(dx * dx + (dy - 0.08) * (dy - 0.08));
            const double taper = dy < 0.08 && dy > -0.36 ? 0.2 * (dy + 0.36) / 0.44 : -1.0;
            double pin = std::max(cover(0.2 - head), cover(taper - std::abs(dx)));
            pin = std::min(pin, cover(head - 0.075));
            const double a = std::max(ring, pin);
            if (pin >= ring)
                img.Set(x, y, {1.0, 1.0, 1.0}, a);
            else
                img.Set(x, y, {0.2, 0.85, 0.95}, a);
        }
    }
    return img;
}

}  // namespace lintas::content
