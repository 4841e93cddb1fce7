// VideoPlayer: the engine's video player component. It plays the file named by `url` (a
// plain path) onto its own texture, shown by `targetImage`, with the sound played by
// `audioOutput` (track 0) and the picture kept in step with that sound: the sound's playing
// time is the clock whenever sound plays, the frame clock otherwise. Decoding runs on the
// stream's worker; the main thread only swaps in each due picture. The end of the file is
// told once to every end-reached listener; a file that cannot play is told to the error
// listeners (and logged). Depends on video_stream.h, the audio source, Texture2D and RawImage.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/media/video_stream.h"
#include "platform/render/texture.h"
#include "platform/ui/raw_image.h"

namespace lintas {

class SpectrumAnalyzer;

class VideoPlayer final : public Component {
public:
    std::string url;
    Ref<AudioSource> audioOutput;
    Ref<RawImage> targetImage;
    // Handed a reader of the video's sound when one starts.
    Ref<SpectrumAnalyzer> spectrum;

    using Listener = std::function<void(VideoPlayer&)>;
    void AddEndReached(Listener listener) { endReached_.push_back(std::move(listener)); }
    void AddErrorReceived(std::function<void(VideoPlayer&, const std::string&)> listener) {
        errorReceived_.push_back(std::move(listener));
    }

    // Another file stops what plays; the same one changes nothing.
    void SetUrl(std::string path);
    // Starts `url` from its beginning, or resumes a paused video of the same file.
    void Play();
    void Pause();
    // Back to nothing: the stream closes; the next Play starts `url` from the beginning.
    void Stop();
    [[nodiscard]] bool isPlaying() const { return state_ == State::Playing; }
    [[nodiscard]] bool isPaused() const { return state_ == State::Paused; }
    // Seconds into the video.
    [[nodiscard]] double time() const { return clock_; }

    [[nodiscard]] const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    // Pictures shown, and pictures dropped because a later one was already due.
    [[nodiscard]] int framesShown() const { return framesShown_; }
    [[nodiscard]] int framesDropped() const { return framesDropped_; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Opening, Playing, Paused };

    void StartPlaying();
    void AdvanceClock();
    void ShowDuePicture();
    void Fail(const std::string& why);
    void ShowOnTarget();

    State state_ = State::Stopped;
    std::string playing_;  // the file of the stream
    std::shared_ptr<VideoStream> stream_;
    std::shared_ptr<AudioClip> sound_;
    std::shared_ptr<Texture2D> texture_;
    double clock_ = 0.0;
    int framesShown_ = 0;
    int framesDropped_ = 0;
    std::vector<Listener> endReached_;
    std::vector<std::function<void(VideoPlayer&, const std::string&)>> errorReceived_;
};

}  // namespace lintas
