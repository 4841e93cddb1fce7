// See playback_types.h.
#include "platform/media/playback_types.h"

#include "platform/core/registry.h"
#include "platform/media/band_analyzer.h"
#include "platform/media/video_player.h"

namespace lintas {

// Describes three playback components to the type registry, binding string names to member
// pointers so that fields and operations can be reached by name. The strings are what callers look
// up, so renaming one breaks whatever still uses the old name. The video's path is bound as the
// plain `url` member, not through SetUrl; Play copes by comparing `url` with the file of the open
// stream.
void RegisterPlaybackTypes(TypeRegistry& registry) {
    registry.Register<SpectrumAnalyzer>("SpectrumAnalyzer")
        .Field("source", &SpectrumAnalyzer::source)
        .Field("bands", &SpectrumAnalyzer::bands)
        .Operation("peak", &SpectrumAnalyzer::peak);
    registry.Register<SpectrumBars>("SpectrumBars")
        .Field("analyzer", &SpectrumBars::analyzer)
        .Field("minHeight", &SpectrumBars::minHeight)
        .Field("maxHeight", &SpectrumBars::maxHeight);
    registry.Register<VideoPlayer>("VideoPlayer")
        .Field("url", &VideoPlayer::url)
        .Field("audioOutput", &VideoPlayer::audioOutput)
        .Field("targetImage", &VideoPlayer::targetImage)
        .Field("spectrum", &VideoPlayer::spectrum)
        .Operation("Play", &VideoPlayer::Play)
        .Operation("Pause", &VideoPlayer::Pause)
        .Operation("Stop", &VideoPlayer::Stop)
        .Operation("isPlaying", &VideoPlayer::isPlaying)
        .Operation("time", &VideoPlayer::time)
        .Operation("framesShown", &VideoPlayer::framesShown)
        .Operation("framesDropped", &VideoPlayer::framesDropped);
}

}  // namespace lintas
