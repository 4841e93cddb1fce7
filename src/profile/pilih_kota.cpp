// PilihKota: the alternating origin / destination picks.
#include "profile/pilih_kota.h"

#include "platform/prefs/player_prefs.h"
#include "profile/preference_keys.h"

namespace lintas {
namespace {

// A missing label reads as empty, so a pick is still refused only on a real match.
const std::string& TextOf(const Ref<Text>& label) {
    static const std::string empty;
    return label ? label->text() : empty;
}

void SetTextOf(const Ref<Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetShown(const Ref<GameObject>& marker, bool shown) {
    if (marker) marker->SetActive(shown);
}

void PlayOnce(const Ref<AudioSource>& source, const std::shared_ptr<const AudioClip>& clip) {
    if (source && clip) source->PlayOneShot(clip);
}

}  // namespace

void PilihKota::Start() {
    audioSource = GetComponent<AudioSource>();
}

void PilihKota::SelectCity(const CityMapHit& hit) {
    SelectCity(hit.gameObject.get());
}

void PilihKota::SelectCity(GameObject* cityObject) {
    if (!cityObject) return;
    const std::string city = cityObject->name();
    if (clicIndikatorTujuandOnce) {
        PickDestination(city);
    } else {
        PickOrigin(city);
    }
}

// Both picks compare against the other label, not the stored key: the labels are what the
// player sees.
void PilihKota::PickOrigin(const std::string& city) {
    if (city == TextOf(KotaTujuan)) {
        PlayAudioFalse();
        return;
    }
    SetTextOf(KotaAsal, city);
    clicIndikatorTujuandOnce = true;
    SetShown(IndikatorAsal, false);
    SetShown(IndikatorTujuan, true);
    PlayerPrefs::SetString(prefkeys::kKotaAsal, city);
    PlayAudio();
}

void PilihKota::PickDestination(const std::string& city) {
    if (city == TextOf(KotaAsal)) {
        PlayAudioFalse();
        return;
    }
    SetTextOf(KotaTujuan, city);
    clicIndikatorTujuandOnce = false;
    SetShown(IndikatorAsal, true);
    SetShown(IndikatorTujuan, false);
    PlayerPrefs::SetString(prefkeys::kKotaTujuan, city);
    PlayAudio();
}

void PilihKota::PlayAudio() {
    PlayOnce(audioSource, klikSound);
}

void PilihKota::PlayAudioFalse() {
    PlayOnce(audioSource, falseSound);
}

}  // namespace lintas
