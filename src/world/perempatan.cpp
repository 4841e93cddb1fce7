// Perempatan: the junction timetable.
#include "world/perempatan.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace lintas {

namespace {
// Three full phases of 10 s and a last green of 9 s: 3 * 10 + 9 = 39. The fourth approach has no
// hold after it.
constexpr float kCycle = 39.f;
constexpr float kPhase = 10.f;  // 9 s of green, then a 1 s hold
constexpr float kGreen = 9.f;
}  // namespace

void Perempatan::Update() {
    // The methods below dereference the lights without checking, so this test has to come first.
    if (!AllLightsSet()) {
        if (!warned_)
            Log::Warning(fmt::format("Perempatan '{}' needs all twelve lights set", name()));
        warned_ = true;
        return;
    }
    timer += Time::deltaTime();
    if (timer >= kCycle) {
        // The lights keep their last state for this frame; the first approach is handled on the
        // next.
        timer = 0.f;
        return;
    }
    SkipMissingApproaches();
    // In a hold window the result is 0 and the lights are left as they were.
    if (int approach = GreenApproach()) ShowGreen(approach);
}

bool Perempatan::HasApproach(int approach) const {
    const Ref<GameObject>* lamps[4] = {&Lampu1, &Lampu2, &Lampu3, &Lampu4};
    // The post is asked and not the lamp, because ShowGreen() switches the lamp itself off during
    // green. A lamp with no parent counts as present.
    const Transform* post = (*lamps[approach - 1])->transform().parent();
    return !post || post->gameObject().activeInHierarchy();
}

void Perempatan::SkipMissingApproaches() {
    // With approach 2 missing, a timer of 12 jumps to 20, the start of approach 3. With the fourth
    // missing, 30 becomes 40, which is past the cycle and wraps to 0. Four tries end the loop even
    // if no approach exists.
    for (int tries = 0; tries < 4; ++tries) {
        if (timer < 0.f) return;
        const int phase = static_cast<int>(timer / kPhase);
        if (HasApproach(phase + 1)) return;
        // Its window goes to the next approach; after the last, the cycle starts again.
        timer = static_cast<float>(phase + 1) * kPhase;
        if (timer >= kCycle) timer = 0.f;
    }
}

int Perempatan::GreenApproach() const {
    if (timer < 0.f) return 0;
    const int phase = static_cast<int>(timer / kPhase);
    // At 25 s the phase is 2 with 5 s elapsed, so approach 3 is green; at 29.5 s the 9.5 s elapsed
    // give 0.
    return timer - static_cast<float>(phase) * kPhase < kGreen ? phase + 1 : 0;
}

void Perempatan::ShowGreen(int approach) {
    const Ref<GameObject>* lights[4][3] = {{&Lampu1, &Merah1, &Hijau1},
                                           {&Lampu2, &Merah2, &Hijau2},
                                           {&Lampu3, &Merah3, &Hijau3},
                                           {&Lampu4, &Merah4, &Hijau4}};
    for (int i = 0; i < 4; ++i) {
        const bool green = i + 1 == approach;
        (*lights[i][0])->SetActive(!green);
        (*lights[i][1])->SetActive(!green);
        (*lights[i][2])->SetActive(green);
    }
}

bool Perempatan::AllLightsSet() const {
    for (const Ref<GameObject>* r : {&Lampu1, &Merah1, &Hijau1, &Lampu2, &Merah2, &Hijau2, &Lampu3,
                                     &Merah3, &Hijau3, &Lampu4, &Merah4, &Hijau4})
        if (!*r) return false;
    return true;
}

}  // namespace lintas
