// Reading the playing sound and drawing it as bars; see band_analyzer.h.
#include "platform/media/band_analyzer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/media/sound_bands.h"
#include "platform/ui/rect_transform.h"

namespace lintas {
namespace {

// Turns the sound around the source's play position into band levels and sizes child rects to
// match. Each Update first lowers the levels, then, while the source plays, Analyse reads a window
// from the probe and lifts them. SpectrumBars picks the result up in LateUpdate.
constexpr float kFallPerSecond = 1.5f;  // of the full height

}  // namespace

void SpectrumAnalyzer::Listen(std::unique_ptr<PcmStream> probe) {
    probe_ = std::move(probe);
}

float SpectrumAnalyzer::peak() const {
    return levels_.empty() ? 0.f : *std::max_element(levels_.begin(), levels_.end());
}

void SpectrumAnalyzer::Update() {
    levels_.resize(static_cast<size_t>(std::max(bands, 1)), 0.f);
    // A 0.02 s frame takes off 0.03, so a full band empties in about 0.67 s, also after the source
    // stops.
    const float fall = kFallPerSecond * Time::unscaledDeltaTime();
    for (float& level : levels_) level = std::max(level - fall, 0.f);
    AudioSource* playing = source.get();
    if (probe_ && playing && playing->isPlaying()) Analyse();
}

void SpectrumAnalyzer::Analyse() {
    const int channels = probe_->channels();
    const int rate = probe_->sampleRate();
    // The window ends where the source is now.
    const auto now = static_cast<int64_t>(static_cast<double>(source->time()) * rate);
    // Close to the beginning the start is held at 0, so the window then reaches past the play
    // position.
    if (!probe_->Seek(std::max<int64_t>(now - kSpectrumWindow, 0))) return;
    window_.assign(static_cast<size_t>(kSpectrumWindow * channels), 0);
    const size_t got = probe_->Read(window_);
    // Read counts frames, not single samples; the trim drops the unfilled tail at the end of the
    // sound.
    window_.resize(got * static_cast<size_t>(channels));
    const std::vector<float> fresh = ComputeSpectrum(window_, channels, rate, bands);
    for (size_t b = 0; b < levels_.size() && b < fresh.size(); ++b)
        levels_[b] = std::max(levels_[b], fresh[b]);
}

void SpectrumBars::LateUpdate() {
    SpectrumAnalyzer* source = analyzer.get();
    const std::vector<Transform*>& bars = transform().children();
    for (size_t i = 0; i < bars.size(); ++i) {
        auto* rect = bars[i]->gameObject().GetComponent<RectTransform>();
        if (!rect) continue;
        const std::vector<float>* levels = source ? &source->levels() : nullptr;
        // The bars spread over the bands, low pitches on the left.
        float level = 0.f;
        // With 8 bars over 16 bands, bar 3 shows band 6. As i stays below the bar count, the index
        // stays in range.
        if (levels && !levels->empty()) level = (*levels)[i * levels->size() / bars.size()];
        const Vector2 size = rect->sizeDelta();
        rect->SetSizeDelta({size.x, minHeight + level * (maxHeight - minHeight)});
    }
}

}  // namespace lintas
