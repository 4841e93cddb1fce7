// FrameProfile: where the main thread's time goes within a frame, by part (game update,
// physics, scene building, culling, the whole render, time inside GL calls), for the
// rendered benchmark. Off unless switched on: a scope then costs one branch. Nested scopes
// of the same part count once, so GL calls made inside other GL calls are not added twice.
// Main thread only. Depends on the standard library.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>

namespace lintas {

enum class FramePart : uint8_t {
    kGameUpdate,  // components' Start, FixedUpdate, Update, routines, LateUpdate; systems' late update
    kPhysics,     // the physics system's fixed steps
    kSceneBuild,  // scene loads integrated on the main thread
    kCulling,     // choosing and sorting what the cameras draw (inside kRender)
    kRender,      // the whole render pipeline and the present
    kGlCalls,     // inside the GL driver (inside kRender)
    kCount
};

class FrameProfile {
public:
    static void SetEnabled(bool on);
    [[nodiscard]] static bool enabled() { return enabled_; }
    // Zeroes the figures; call at the start of each measured frame.
    static void Reset();
    [[nodiscard]] static double Milliseconds(FramePart part);
    static void Add(FramePart part, std::chrono::steady_clock::duration time);

private:
    friend class ProfileScope;
    static inline bool enabled_ = false;
    static inline std::array<std::chrono::steady_clock::duration, size_t(FramePart::kCount)> spent_{};
    static inline std::array<int, size_t(FramePart::kCount)> depth_{};
};

class ProfileScope {
public:
    explicit ProfileScope(FramePart part) : part_(part) {
        if (!FrameProfile::enabled_) return;
        counted_ = true;
        if (FrameProfile::depth_[size_t(part)]++ == 0) start_ = std::chrono::steady_clock::now();
    }
    ~ProfileScope() {
        if (!counted_) return;
        if (--FrameProfile::depth_[size_t(part_)] == 0)
            FrameProfile::Add(part_, std::chrono::steady_clock::now() - start_);
    }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

private:
    FramePart part_;
    bool counted_ = false;
    std::chrono::steady_clock::time_point start_{};
};

}  // namespace lintas
