// PilihKota: the route picker on the menu's map page. Taps on city objects pick, in turn, the
// origin and the destination; each pick is shown on a label, marked by the indicator of the
// next pick and stored under "KotaAsal" / "KotaTujuan". A city that is already the other end
// of the route is refused with its own sound, so the two ends never match.
// Depends on core objects, ui Text, audio sources and clips, and PlayerPrefs.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"
#include "profile/city_map_hit.h"

namespace lintas {

class PilihKota : public Component {
public:
    Ref<GameObject> IndikatorAsal;
    Ref<GameObject> IndikatorTujuan;
    Ref<Text> KotaAsal;
    Ref<Text> KotaTujuan;
    // False: the next tap picks the origin; true: it picks the destination.
    bool clicIndikatorTujuandOnce = false;
    Ref<AudioSource> audioSource;
    std::shared_ptr<const AudioClip> klikSound;
    std::shared_ptr<const AudioClip> falseSound;

    void Start() override;

    void SelectCity(const CityMapHit& hit);
    // The same pick by the city object itself (calls by name, the console).
    void SelectCity(GameObject* city);
    void PlayAudio();
    void PlayAudioFalse();

private:
    void PickOrigin(const std::string& city);
    void PickDestination(const std::string& city);
};

}  // namespace lintas
