// wiper: one button starts and stops a pair of wiper animations with their sound. The scene
// starts both animators disabled and the sound object inactive, which is the off state; off
// freezes the blades where they are. Depends on core and anim.
#pragma once

#include "platform/core/object.h"

namespace lintas {

class Animator;

class wiper final : public Component {
public:
    Ref<GameObject> Wiper1;
    Ref<GameObject> Wiper2;
    Ref<GameObject> Suara;
    Ref<Animator> sapi1;
    Ref<Animator> sapi2;
    bool isWiper = false;

    void Start() override;
    void TombolWiper();
};

// Switches the wipers' animators and their sound object together; absent ones are skipped.
void SwitchWipers(Animator* left, Animator* right, GameObject* sound, bool on);

}  // namespace lintas
