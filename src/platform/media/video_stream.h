// VideoStream: one video file opened and decoded ahead on its own worker thread. The main
// thread takes each picture when it is due and reads the sound through PCM readers; the
// worker stays a few pictures and a little sound ahead and waits, so memory stays bounded.
// Destroying the stream (its last owner: the player or a sound reader) stops and joins the
// worker. Depends on video_decoder.h and pcm_stream.h.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/audio/pcm_stream.h"
#include "platform/media/video_decoder.h"

namespace lintas {

class VideoStream : public std::enable_shared_from_this<VideoStream> {
public:
    enum class State { Opening, Ready, Failed };

    // Starts opening at once on the stream's own worker.
    static std::shared_ptr<VideoStream> Open(std::filesystem::path path);
    ~VideoStream();
    VideoStream(const VideoStream&) = delete;
    VideoStream& operator=(const VideoStream&) = delete;

    [[nodiscard]] State state() const { return state_.load(std::memory_order_acquire); }
    // Why opening or decoding failed; meaningful once state() is Failed.
    [[nodiscard]] std::string error() const;
    // Meaningful once state() is Ready.
    [[nodiscard]] const VideoInfo& info() const { return info_; }

    // The newest picture due at `time` (seconds), or nothing when none is due yet. Pictures
    // overtaken by a later due one are dropped and counted in `skipped`.
    std::optional<VideoPicture> TakeDuePicture(double time, int& skipped);
    // Enough is decoded to start without the sound running dry (or the file is all decoded).
    [[nodiscard]] bool readyToStart() const;
    // Where the listener is in the sound: with a backend that plays without reading (the
    // silent one) this is what lets the worker move on.
    void SetHeardTime(double seconds);
    // Every picture has been handed out and the decoder has reached the end of the file.
    [[nodiscard]] bool picturesEnded() const;

    // The reader that plays the sound, from the start; one per stream (it keeps the stream). Running dry before the
    // end gives silence, so sound and picture stay together.
    [[nodiscard]] std::unique_ptr<PcmStream> OpenSoundPlayer();
    // A reader over the last seconds of sound at any frame (for the spectrum).
    [[nodiscard]] std::unique_ptr<PcmStream> OpenSoundProbe();

    // Sound frames a reader may look back on.
    static constexpr int64_t kSoundHistorySeconds = 2;

private:
    explicit VideoStream(std::filesystem::path path);
    class SoundPlayer;
    class SoundProbe;

    void Decode(std::filesystem::path path);
    bool NeedsMore() const;  // with mutex_ held
    void AppendSound(const VideoSound& sound);
    size_t CopySound(int64_t frame, std::span<int16_t> out);
    void ConsumedSoundUpTo(int64_t frame);
    void TrimSound();  // with mutex_ held
    [[nodiscard]] double SoundAhead() const;  // with mutex_ held

    std::atomic<State> state_{State::Opening};
    VideoInfo info_;
    std::string error_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool decodeEnded_ = false;
    std::deque<VideoPicture> pictures_;
    std::deque<int16_t> sound_;  // interleaved stereo frames from soundBase_
    int64_t soundBase_ = 0;
    int64_t soundPlayed_ = 0;    // the furthest of the player reader and the listener
    bool playerOpened_ = false;
    std::thread thread_;  // last: starts once everything above exists
};

}  // namespace lintas
