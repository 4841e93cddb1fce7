// Perempatan: a four-way junction light. Every frame it moves along a 39-second timetable
// that gives each approach in turn 9 seconds of green, then holds for a second. Green shows
// the approach's Hijau object; the others show Merah and their Lampu object (what stops the
// traffic there). An approach whose post (the Lampu's parent) is switched off in the scene
// does not exist, as the fourth of a three-way junction: its window is skipped, so nobody
// waits 9 s for a green that lets no one through. Depends on core.
#pragma once

#include "platform/core/object.h"

namespace lintas {

class Perempatan final : public Component {
public:
    Ref<GameObject> Lampu1, Merah1, Hijau1;
    Ref<GameObject> Lampu2, Merah2, Hijau2;
    Ref<GameObject> Lampu3, Merah3, Hijau3;
    Ref<GameObject> Lampu4, Merah4, Hijau4;
    float timer = 0.f;

    void Update() override;

private:
    // 1..4 for the approach that is green at `timer`, 0 in a hold window.
    [[nodiscard]] int GreenApproach() const;
    void ShowGreen(int approach);
    [[nodiscard]] bool HasApproach(int approach) const;
    // Moves the timer past the windows of approaches that do not exist.
    void SkipMissingApproaches();
    [[nodiscard]] bool AllLightsSet() const;

    bool warned_ = false;
};

}  // namespace lintas
