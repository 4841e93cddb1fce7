// The profile's component declarations.
#include "profile/profile_types.h"

#include "platform/audio/audio_clip_codec.h"
#include "platform/core/registry.h"
#include "profile/money_finish.h"
#include "profile/pilih_kota.h"

namespace lintas {

// Ties text names to the fields and operations of two components, so that the registry can reach
// them by name. Each string is a separate copy of the member's spelling: renaming a member does
// not change the name it is found by.
void RegisterProfileTypes(TypeRegistry& registry) {
    using SelectByObject = void (PilihKota::*)(GameObject*);
    // The cast picks the SelectCity that takes a GameObject*, as a member pointer must name one
    // exact signature.
    registry.Register<PilihKota>("PilihKota")
        .Field("IndikatorAsal", &PilihKota::IndikatorAsal)
        .Field("IndikatorTujuan", &PilihKota::IndikatorTujuan)
        .Field("KotaAsal", &PilihKota::KotaAsal)
        .Field("KotaTujuan", &PilihKota::KotaTujuan)
        .Field("clicIndikatorTujuandOnce", &PilihKota::clicIndikatorTujuandOnce)
        .Field("audioSource", &PilihKota::audioSource)
        .Field("klikSound", &PilihKota::klikSound)
        .Field("falseSound", &PilihKota::falseSound)
        .Operation("SelectCity", static_cast<SelectByObject>(&PilihKota::SelectCity))
        .Operation("PlayAudio", &PilihKota::PlayAudio)
        .Operation("PlayAudioFalse", &PilihKota::PlayAudioFalse);
    registry.Register<MoneyFinish>("MoneyFinish").Field("Money", &MoneyFinish::Money);
}

}  // namespace lintas
