// The wiper switch.
#include "vehicle/wiper.h"

#include "platform/anim/animator.h"

namespace lintas {

// A press flips isWiper and passes it to SwitchWipers, which sets both animators and the sound to
// that one value, so each press brings all three into step.
void SwitchWipers(Animator* left, Animator* right, GameObject* sound, bool on) {
    if (left) left->SetEnabled(on);
    if (right) right->SetEnabled(on);
    if (sound) sound->SetActive(on);
}

void wiper::Start() {
    sapi1 = Wiper1 ? Wiper1->GetComponent<Animator>() : nullptr;
    sapi2 = Wiper2 ? Wiper2->GetComponent<Animator>() : nullptr;
}

void wiper::TombolWiper() {
    isWiper = !isWiper;
    SwitchWipers(sapi1.get(), sapi2.get(), Suara.get(), isWiper);
}

}  // namespace lintas
