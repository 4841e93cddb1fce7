// StroboLamp's pattern sequence.
#include "vehicle/strobo_lamp.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/mesh_renderer.h"

namespace lintas {

namespace {
// Runs the lamp's patterns as one named coroutine, so that a restart, a skip or a disable can stop
// it by this name. AnimationsStart fetches the material and rewinds the index, AnimationsNext
// copies the next list entry into `anim` and starts PlaySequence, and PlaySequence awaits
// PlayPattern for one entry after another. `mat`, `lastText`, `anim` and `animID` are shared
// between these steps, so the material must be fetched before a pattern plays.
constexpr const char* kRoutine = "StroboPattern";
}  // namespace

bool StroboLamp::CycleColor(int cycle, Color& out) {
    // The bound of 6 below is written by hand and must follow this table's length.
    static const Color kColors[] = {{0.f, 1.f, 0.f, 1.f}, {1.f, 0.f, 0.f, 1.f},
                                    {0.f, 0.f, 1.f, 1.f}, {1.f, 235.f / 255.f, 4.f / 255.f, 1.f},
                                    {0.f, 1.f, 1.f, 1.f}, {1.f, 0.f, 1.f, 1.f}};
    if (cycle < 0 || cycle >= 6) return false;
    out = kColors[cycle];
    return true;
}

// The material is not reset here, so it keeps the last offset and colour written to it.
void StroboLamp::OnDisable() { StopCoroutine(kRoutine); }

void StroboLamp::AnimationsStart() {
    if (Animations.empty()) return;
    StopCoroutine(kRoutine);
    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    mat = renderer ? renderer->material() : nullptr;
    // Seeded with the sheet already on the material, so PlayPattern can skip setting the same one
    // again.
    lastText = mat ? mat->GetTexture("_EmissionMap") : nullptr;
    // One before the first entry, because AnimationsNext advances before it reads: -1 becomes 0.
    animID = -1;
    AnimationsNext();
}

void StroboLamp::AnimationsNext() {
    StopCoroutine(kRoutine);
    if (Animations.empty()) return;
    animID = animID + 1 >= static_cast<int>(Animations.size()) ? 0 : animID + 1;
    anim = Animations[static_cast<size_t>(animID)];
    // On an inactive lamp the index and `anim` still move on, but nothing plays.
    if (isActiveAndEnabled()) StartCoroutine(kRoutine, PlaySequence());
}

bool StroboLamp::Playable(const TAnimation& p) {
    // A pattern with no frame would hand over at once, so a list of them would spin.
    return p.AnimTexture && p.FPS > 0.f && p.PlayCount >= 1 && p.XTiles >= 1 && p.YTiles >= 1;
}

// The pattern in `anim`, then each next one, until one cannot play.
Routine StroboLamp::PlaySequence() {
    for (;;) {
        if (!mat || !Playable(anim)) {
            if (!warned_)
                Log::Info(fmt::format("Strobe on '{}': pattern {} cannot play; the lamp holds "
                                      "its last frame",
                                      name(), animID));
            warned_ = true;
            co_return;
        }
        co_await PlayPattern(anim);
        // Wraps at the end of the list: with three patterns, 2 is followed by 0.
        animID = animID + 1 >= static_cast<int>(Animations.size()) ? 0 : animID + 1;
        anim = Animations[static_cast<size_t>(animID)];
    }
}

// The pattern is taken by value, so the coroutine holds its own copy and later writes to `anim`
// cannot change it between frames. The waits add up to PlayCount * XTiles * YTiles / FPS seconds:
// 10 cycles of a 2 x 2 sheet at 10 FPS take 4.
Routine StroboLamp::PlayPattern(TAnimation p) {
    const float stepx = 1.f / static_cast<float>(p.XTiles);
    const float stepy = 1.f / static_cast<float>(p.YTiles);
    bool pong = false;
    Vector4 so{stepx, stepy, 0.f, 1.f - stepy};
    if (lastText != p.AnimTexture) {
        mat->SetTexture("_EmissionMap", p.AnimTexture);
        lastText = p.AnimTexture;
    }
    for (int i = 0; i < p.PlayCount; ++i) {
        if (Color c; CycleColor(i, c)) mat->SetColor("_EmissionColor", c);
        for (int y = 0; y < p.YTiles; ++y) {
            for (int x = 0; x < p.XTiles; ++x) {
                const float fx = static_cast<float>(x), fy = static_cast<float>(y);
                switch (p.FramesOrder) {
                    case TOrder::Order:
                        so.z = stepx * fx;
                        // Rows run from the highest offset down: with YTiles 4, y = 0 gives 0.75
                        // and y = 3 gives 0.
                        so.w = 1.f - stepy - stepy * fy;
                        break;
                    case TOrder::PingPong:
                        // The way back mirrors both axes, so it starts on the frame the way out
                        // ended on, and that frame shows twice running. On a 4 x 2 sheet both are
                        // at offset (0.75, 0).
                        so.z = pong ? 1.f - stepx - stepx * fx : stepx * fx;
                        so.w = pong ? stepy * fy : 1.f - stepy - stepy * fy;
                        break;
                    case TOrder::Random:
                        // Offsets add up; the texture repeats, so whole turns are dropped.
                        so.z = std::fmod(so.z + stepx * static_cast<float>(Random::Range(0, p.XTiles - 1)), 1.f);
                        so.w = std::fmod(so.w + stepy * static_cast<float>(Random::Range(0, p.YTiles - 1)), 1.f);
                        break;
                }
                mat->SetVector("_EmissionMapScaleOffset", so);
                co_await WaitForSeconds(1.f / p.FPS);
            }
        }
        // The direction turns once per cycle, so there and back takes two of PlayCount.
        if (p.FramesOrder == TOrder::PingPong) pong = !pong;
        if (p.FramesOrder == TOrder::Order) so.z = so.w = 0.f;
    }
}

}  // namespace lintas
