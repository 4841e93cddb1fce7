// KAManager: rides on an object that drives through level crossings. Entering the crossing's
// closing volume lowers its two barriers (bell ringing, Sensor on to stop traffic); entering
// the opening volume raises them again. Leaving a volume flips Maju, so an object that comes
// back the other way closes at the "KAopen" volume and opens at "KAclose".
// Depends on core, anim (Animator) and audio (AudioSource).
#pragma once

#include "platform/core/collider.h"
#include "platform/core/object.h"

namespace lintas {

class Animator;
class AudioSource;

class KAManager final : public Component {
public:
    Ref<GameObject> Parent;
    Ref<GameObject> Tanda;
    Ref<GameObject> Sensor;
    Ref<GameObject> Palang1, Palang2;
    bool Maju = true;
    Ref<Animator> animPintu1, animPintu2;
    Ref<AudioSource> audioSource;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    // The crossing is the closing volume's parent: barriers are its children 1 and 2, the
    // sensor its child 3.
    void LookUpCrossing(GameObject& closingVolume);
    // Both do nothing for parts not looked up yet.
    void CloseBarriers();
    void OpenBarriers();
};

}  // namespace lintas
