// ScreenCover: held while something opaque covers the whole screen, as the black fade and the
// loading screen of a streaming step do. The cameras then still cull and send what they see
// to the GPU, under the frame's upload budget, but draw nothing of the world, which nobody
// sees; the UI draws as ever. So the covered frames are cheap, and the first frame shown again
// finds the new scenery already resident. Any number of holds may be alive at once; each ends
// with its owner (a routine's local ends with the routine). Main thread only.
// Depends on: nothing.
#pragma once

namespace lintas {

class ScreenCover {
public:
    ScreenCover() = default;  // holds nothing
    ~ScreenCover() { Release(); }
    ScreenCover(ScreenCover&& other) noexcept : held_(other.held_) { other.held_ = false; }
    ScreenCover& operator=(ScreenCover&& other) noexcept;
    ScreenCover(const ScreenCover&) = delete;
    ScreenCover& operator=(const ScreenCover&) = delete;

    // Covers the screen until the returned hold goes.
    [[nodiscard]] static ScreenCover Hold();
    // Whether any hold is alive.
    [[nodiscard]] static bool covered();

private:
    void Release();

    bool held_ = false;
};

}  // namespace lintas
