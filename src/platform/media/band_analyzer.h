// SpectrumAnalyzer: the spectrum of what an audio source plays right now, read through a
// second reader of the same sound (the probe) at the source's playing time, so the bands
// follow what is heard whichever backend plays it. Bands fall back slowly, as meters do.
// SpectrumBars: a spectrum display made of its object's children (images standing on their
// bottom edge), each stretched to one band's level.
// Depends on the audio source, pcm_stream.h, sound_bands.h and the UI's rect transform.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/pcm_stream.h"
#include "platform/core/object.h"

namespace lintas {

class SpectrumAnalyzer final : public Component {
public:
    Ref<AudioSource> source;
    int bands = 16;

    // `probe` reads the sound `source` plays; nothing silences the analyser.
    void Listen(std::unique_ptr<PcmStream> probe);
    [[nodiscard]] const std::vector<float>& levels() const { return levels_; }
    // The loudest band now (0 when silent), for tests and the console.
    [[nodiscard]] float peak() const;

    void Update() override;

private:
    void Analyse();

    std::unique_ptr<PcmStream> probe_;
    std::vector<int16_t> window_;
    std::vector<float> levels_;
};

class SpectrumBars final : public Component {
public:
    Ref<SpectrumAnalyzer> analyzer;
    float minHeight = 4.f;
    float maxHeight = 120.f;

    void LateUpdate() override;
};

}  // namespace lintas
