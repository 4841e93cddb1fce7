// ezlink: the gate's beep.
#include "world/ezlink.h"

namespace lintas {

void ezlink::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("People")) return;
    if (source && sound) source->PlayOneShot(sound);
}

}  // namespace lintas
