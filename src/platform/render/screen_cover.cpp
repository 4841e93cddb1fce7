// The count of live coverHolds.
#include "platform/render/screen_cover.h"

namespace lintas {
namespace {

// Counts the live holds: Hold adds one, Release gives it back at most once, and a move hands it
// over without changing the count.
int coverHolds = 0;

}  // namespace

ScreenCover ScreenCover::Hold() {
    ScreenCover cover;
    cover.held_ = true;
    ++coverHolds;
    return cover;
}

bool ScreenCover::covered() {
    return coverHolds > 0;
}

void ScreenCover::Release() {
    if (held_) --coverHolds;
    held_ = false;
}

ScreenCover& ScreenCover::operator=(ScreenCover&& other) noexcept {
    if (this != &other) {
        // Gives back this object's own hold first, or the count would stay too high.
        Release();
        held_ = other.held_;
        other.held_ = false;
    }
    return *this;
}

}  // namespace lintas
