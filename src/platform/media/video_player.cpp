// Playing a video onto a texture in step with its sound; see video_player.h.
#include "platform/media/video_player.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/media/band_analyzer.h"
#include "platform/render/overlay_textures.h"

namespace lintas {

// Plays a video by moving through Stopped, Opening, Playing and Paused. Play opens a stream that
// decodes on its own thread; Update waits until enough is buffered, then on each frame advances
// the clock, reports it to the stream and uploads the picture that is due. Awake has to run first,
// since it creates the texture the pictures go to. Both the end of the file and a failure go
// through Stop before listeners hear of them.
void VideoPlayer::Awake() {
    texture_ = std::make_shared<Texture2D>(16, 9, "VideoPlayer");
    texture_->SetFilterMode(FilterMode::kBilinear);  // no mipmaps to rebuild for every picture
    texture_->SetWrapMode(WrapMode::kClamp);
    ShowOnTarget();
}

void VideoPlayer::ShowOnTarget() {
    if (RawImage* image = targetImage.get())
        image->SetTexture(UiTexture{OverlayTextureId(*texture_), texture_->width(),
                                    texture_->height(), false, texture_->name()});
}

void VideoPlayer::SetUrl(std::string path) {
    if (path != url) Stop();
    url = std::move(path);
}

void VideoPlayer::Play() {
    // Resumes only if `url` still names the open stream's file; in other cases, even while already
    // playing, Play starts from the beginning.
    if (state_ == State::Paused && playing_ == url) {
        state_ = State::Playing;
        if (AudioSource* out = audioOutput.get(); out && sound_) out->UnPause();
        return;
    }
    if (state_ != State::Stopped) Stop();
    if (url.empty()) {
        Fail("no file to play");
        return;
    }
    stream_ = VideoStream::Open(url);
    playing_ = url;
    clock_ = 0.0;
    state_ = State::Opening;
}

void VideoPlayer::Pause() {
    if (state_ != State::Playing) return;
    state_ = State::Paused;
    if (AudioSource* out = audioOutput.get(); out && sound_) out->Pause();
}

void VideoPlayer::Stop() {
    // The output is touched only if this player gave it a clip, so a source playing something else
    // is left alone.
    if (AudioSource* out = audioOutput.get(); out && sound_) {
        out->Stop();
        out->clip.reset();
    }
    if (SpectrumAnalyzer* s = spectrum.get()) s->Listen(nullptr);
    sound_.reset();
    stream_.reset();
    state_ = State::Stopped;
    clock_ = 0.0;
}

void VideoPlayer::OnDisable() {
    Stop();
}

void VideoPlayer::Fail(const std::string& why) {
    const std::string line = fmt::format("Video {}: {}", url, why);
    Log::Warning(line);
    Stop();
    // Iterates over a copy, since a listener may add another. The player is already stopped, so a
    // listener may also call Play.
    for (auto& listener : std::vector(errorReceived_)) listener(*this, line);
}

void VideoPlayer::StartPlaying() {
    const VideoInfo& info = stream_->info();
    state_ = State::Playing;
    AudioSource* out = audioOutput.get();
    if (!info.hasAudio || !out) return;
    // The clip holds this callback; a shared pointer in it would keep the stream and its thread
    // alive as long as the clip. Once the stream is gone the callback returns null.
    std::weak_ptr<VideoStream> weak = stream_;
    const auto frames = static_cast<int64_t>(info.duration * info.sampleRate);
    sound_ = AudioClip::CreateStreamed(
        std::filesystem::path(url).stem().string(), 2, info.sampleRate, frames,
        [weak]() -> std::unique_ptr<PcmStream> {
            auto stream = weak.lock();
            return stream ? stream->OpenSoundPlayer() : nullptr;
        });
    if (!sound_) return;
    out->clip = sound_;
    out->loop = false;
    out->Play();
    if (SpectrumAnalyzer* s = spectrum.get()) s->Listen(stream_->OpenSoundProbe());
}

void VideoPlayer::Update() {
    if (state_ == State::Opening) {
        if (stream_->state() == VideoStream::State::Failed) return Fail(stream_->error());
        if (!stream_->readyToStart()) return;
        StartPlaying();
    }
    if (state_ != State::Playing) return;
    AdvanceClock();
    // Also matters with no audio output: nothing reads the sound then, and without this report it
    // would pile up to the stream's limit and stop the decoding of pictures.
    stream_->SetHeardTime(clock_);
    ShowDuePicture();
    AudioSource* out = audioOutput.get();
    const bool soundGoing = sound_ && out && out->isPlaying();
    if (stream_->picturesEnded() && !soundGoing) {
        // Read before Stop, which lets go of the stream. A file that breaks off midway is logged
        // but still counts as reaching its end.
        const std::string broken = stream_->error();
        Stop();
        if (!broken.empty()) Log::Warning(fmt::format("Video {}: {}", url, broken));
        for (auto& listener : std::vector(endReached_)) listener(*this);
    }
}

// If the sound ends before the pictures, the clock goes on from the sound's last position by frame
// time, so the remaining pictures still come due.
void VideoPlayer::AdvanceClock() {
    AudioSource* out = audioOutput.get();
    // The sound's own position is what the ear hears: follow it while it plays.
    if (sound_ && out && out->isPlaying())
        clock_ = out->time();
    else
        clock_ += Time::unscaledDeltaTime();
}

void VideoPlayer::ShowDuePicture() {
    int skipped = 0;
    std::optional<VideoPicture> picture = stream_->TakeDuePicture(clock_, skipped);
    // Stop and Play do not reset the counters; they add up over all files played.
    framesDropped_ += skipped;
    if (!picture) return;
    // Compared before the image is moved away. The target was given the texture's size, so it must
    // be told again when that changes, as when the first picture replaces the 16 by 9 start.
    const bool resized = picture->image.width != texture_->width() ||
                         picture->image.height != texture_->height();
    texture_->SetImageBottomUp(std::move(picture->image));
    ++framesShown_;
    if (resized) ShowOnTarget();
}

}  // namespace lintas
