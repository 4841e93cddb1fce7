// Decoding ahead on a worker; see video_stream.h.
#include "platform/media/video_stream.h"

#include <algorithm>

namespace lintas {
namespace {

// Decodes a file ahead of playback on a worker thread into a queue of pictures and a buffer of
// stereo sound, both guarded by one mutex. Decode sleeps until NeedsMore finds either one short;
// taking pictures or consuming sound wakes it. Sound is addressed by frame number from the start
// of the file, and soundBase_ is the number of the first frame still buffered. The sound player
// consumes what it reads, while probes read the same buffer without using it up.
constexpr size_t kPicturesAhead = 6;     // decoded pictures the worker keeps ready
constexpr size_t kPicturesAtMost = 24;   // even when the sound lags behind in the file
// Past the 1 s a streaming voice queues ahead of what it plays.
constexpr double kSoundAheadSeconds = 1.5;
constexpr double kSoundToStartSeconds = 1.25;
constexpr double kSoundAtMostSeconds = 8.0;

}  // namespace

class VideoStream::SoundPlayer final : public PcmStream {
public:
    explicit SoundPlayer(std::shared_ptr<VideoStream> stream)
        : keep_(std::move(stream)), stream_(*keep_) {}
    int channels() const override { return 2; }
    int sampleRate() const override { return stream_.info_.sampleRate; }
    size_t Read(std::span<int16_t> out) override {
        const size_t frames = out.size() / 2;
        const size_t got = stream_.CopySound(position_, out);
        bool ended;
        {
            std::lock_guard lock(stream_.mutex_);
            ended = stream_.decodeEnded_;
        }
        size_t given = got;
        // Asked for 1024 frames with 300 ready, it gives 300 and 724 of silence, and position_
        // moves on by 1024. Sound that arrives late for those 724 frames is passed over, which
        // keeps later sound on time. After the end of decoding the short count is returned, and
        // finally 0.
        if (got < frames && !ended) {  // ran dry: silence keeps the clock going
            std::fill(out.begin() + static_cast<ptrdiff_t>(got * 2), out.end(), int16_t{0});
            given = frames;
        }
        position_ += static_cast<int64_t>(given);
        stream_.ConsumedSoundUpTo(position_);
        return given;
    }
    // Consumed sound gets trimmed, so the player reads forward only and accepts just the position
    // it is at.
    bool Seek(int64_t frame) override { return frame == position_; }

private:
    // Must stay declared before stream_, which is bound to what keep_ points to. It keeps the
    // stream alive while a reader exists.
    std::shared_ptr<VideoStream> keep_;
    VideoStream& stream_;
    int64_t position_ = 0;
};

// Reads at its own position without reporting anything consumed. A read outside the buffered range
// gives 0 frames and leaves the position where it was.
class VideoStream::SoundProbe final : public PcmStream {
public:
    explicit SoundProbe(std::shared_ptr<VideoStream> stream)
        : keep_(std::move(stream)), stream_(*keep_) {}
    int channels() const override { return 2; }
    int sampleRate() const override { return stream_.info_.sampleRate; }
    size_t Read(std::span<int16_t> out) override {
        const size_t got = stream_.CopySound(position_, out);
        position_ += static_cast<int64_t>(got);
        return got;
    }
    bool Seek(int64_t frame) override {
        position_ = frame;
        return frame >= 0;
    }

private:
    std::shared_ptr<VideoStream> keep_;
    VideoStream& stream_;
    int64_t position_ = 0;
};

std::shared_ptr<VideoStream> VideoStream::Open(std::filesystem::path path) {
    // A stream has to be owned by a shared_ptr, because its readers are made with
    // shared_from_this.
    return std::shared_ptr<VideoStream>(new VideoStream(std::move(path)));
}

// Decode may start before this constructor returns, so the members it uses must be initialised
// ahead of thread_.
VideoStream::VideoStream(std::filesystem::path path)
    : thread_([this, path = std::move(path)] { Decode(path); }) {}

VideoStream::~VideoStream() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so the worker cannot miss it between testing its condition and going
        // to sleep. The join then waits for a decoding step in progress.
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

std::string VideoStream::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

// Call with mutex_ held. With 96000 frames buffered from frame 0 and 48000 played at 48 kHz, it
// gives 1 second. It turns negative when silence has carried the player past the decoded sound.
double VideoStream::SoundAhead() const {
    if (!info_.hasAudio || info_.sampleRate <= 0) return kSoundAtMostSeconds;
    const int64_t end = soundBase_ + static_cast<int64_t>(sound_.size() / 2);
    return static_cast<double>(end - soundPlayed_) / info_.sampleRate;
}

bool VideoStream::NeedsMore() const {
    if (pictures_.size() >= kPicturesAtMost) return false;
    // SoundAhead gives the upper limit for a file without sound, which would stop decoding in the
    // next test; this value neither stops it nor asks for more.
    const double soundAhead = info_.hasAudio ? SoundAhead() : kSoundAheadSeconds;
    if (soundAhead >= kSoundAtMostSeconds) return false;
    const bool picturesShort = info_.width > 0 && pictures_.size() < kPicturesAhead;
    return picturesShort || soundAhead < kSoundAheadSeconds;
}

void VideoStream::Decode(std::filesystem::path path) {
    std::string openError;
    std::unique_ptr<VideoDecoder> decoder = VideoDecoder::Open(path, openError);
    if (!decoder) {
        std::lock_guard lock(mutex_);
        error_ = openError;
        state_.store(State::Failed, std::memory_order_release);
        return;
    }
    // Written before the release store and not changed afterwards, so a thread that has seen Ready
    // through an acquiring load may read info_ without the lock.
    info_ = decoder->info();
    state_.store(State::Ready, std::memory_order_release);
    VideoPicture picture;
    VideoSound sound;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || NeedsMore(); });
            if (stopping_) return;
        }
        // Decodes with the mutex released, so the threads taking pictures and sound do not wait
        // for it.
        const VideoDecoder::Step step = decoder->Next(picture, sound);
        std::lock_guard lock(mutex_);
        if (step == VideoDecoder::Step::Picture) {
            pictures_.push_back(std::move(picture));
            picture = {};
        } else if (step == VideoDecoder::Step::Sound) {
            AppendSound(sound);
        } else {
            // The end, or a file that breaks off: what was decoded still plays.
            if (step == VideoDecoder::Step::Error) error_ = decoder->error();
            // state_ stays Ready even after an error here; Failed is only for a file that did not
            // open.
            decodeEnded_ = true;
            return;
        }
    }
}

// With mutex_ held. Sound is laid end to end; its time stamps only matter for the first piece.
void VideoStream::AppendSound(const VideoSound& sound) {
    if (sound_.empty() && soundBase_ == 0 && sound.time > 0.0 && info_.sampleRate > 0) {
        // Sound that starts late is padded, so frame 0 is the file's time 0.
        const auto lead = static_cast<size_t>(sound.time * info_.sampleRate);
        sound_.insert(sound_.end(), std::min<size_t>(lead, size_t(info_.sampleRate)) * 2, 0);
    }
    sound_.insert(sound_.end(), sound.samples.begin(), sound.samples.end());
}

// With soundBase_ at 48000, frame 48100 is at sample index 200. Returns the frames copied, which
// is 0 for a frame already trimmed or not yet decoded.
size_t VideoStream::CopySound(int64_t frame, std::span<int16_t> out) {
    std::lock_guard lock(mutex_);
    const int64_t end = soundBase_ + static_cast<int64_t>(sound_.size() / 2);
    if (frame < soundBase_ || frame >= end) return 0;
    const auto first = static_cast<size_t>(frame - soundBase_) * 2;
    const size_t count = std::min(out.size() / 2, static_cast<size_t>(end - frame)) * 2;
    std::copy_n(sound_.begin() + static_cast<ptrdiff_t>(first), count, out.begin());
    return count / 2;
}

void VideoStream::ConsumedSoundUpTo(int64_t frame) {
    {
        std::lock_guard lock(mutex_);
        // Both the sound player, which reads ahead, and the slower heard time report here; taking
        // the larger keeps the mark from moving back.
        soundPlayed_ = std::max(soundPlayed_, frame);
        TrimSound();
    }
    wake_.notify_one();
}

void VideoStream::SetHeardTime(double seconds) {
    if (state() != State::Ready || !info_.hasAudio) return;
    ConsumedSoundUpTo(static_cast<int64_t>(seconds * info_.sampleRate));
}

void VideoStream::TrimSound() {
    // Keeps a stretch of sound behind the player's position, because probes may read what is being
    // heard while the player is already further on.
    const int64_t keepFrom = soundPlayed_ - kSoundHistorySeconds * std::max(info_.sampleRate, 1);
    if (keepFrom <= soundBase_) return;
    // Silence can take soundPlayed_ past the end of the buffer, so no more is dropped than is
    // there, and soundBase_ moves by just that much.
    const auto drop = std::min(static_cast<size_t>(keepFrom - soundBase_) * 2, sound_.size());
    sound_.erase(sound_.begin(), sound_.begin() + static_cast<ptrdiff_t>(drop));
    soundBase_ += static_cast<int64_t>(drop / 2);
}

// The early return for a full picture queue prevents a deadlock: the worker sleeps at that limit,
// so the missing sound would never arrive. The sound needed to start, 1.25 s, lies below the 1.5 s
// the worker aims for.
bool VideoStream::readyToStart() const {
    if (state() != State::Ready) return false;
    std::lock_guard lock(mutex_);
    // A file whose sound lags far behind its pictures starts with what fits.
    if (decodeEnded_ || pictures_.size() >= kPicturesAtMost) return true;
    const bool pictureReady = info_.width == 0 || !pictures_.empty();
    const bool soundReady = !info_.hasAudio || SoundAhead() >= kSoundToStartSeconds;
    return pictureReady && soundReady;
}

std::optional<VideoPicture> VideoStream::TakeDuePicture(double time, int& skipped) {
    std::optional<VideoPicture> due;
    {
        std::lock_guard lock(mutex_);
        // Keeps the latest picture that is due: with pictures at 0.00, 0.04 and 0.08 and a time of
        // 0.09, the last is returned and skipped grows by 2.
        while (!pictures_.empty() && pictures_.front().time <= time) {
            if (due) ++skipped;
            due = std::move(pictures_.front());
            pictures_.pop_front();
        }
    }
    if (due) wake_.notify_one();
    return due;
}

bool VideoStream::picturesEnded() const {
    std::lock_guard lock(mutex_);
    // Says nothing about sound still buffered, so the caller must check separately that the sound
    // has finished.
    return decodeEnded_ && pictures_.empty();
}

std::unique_ptr<PcmStream> VideoStream::OpenSoundPlayer() {
    std::lock_guard lock(mutex_);
    // One player per stream, since its reads decide what gets trimmed; a second request gets null.
    if (playerOpened_ || !info_.hasAudio) return nullptr;
    playerOpened_ = true;
    return std::make_unique<SoundPlayer>(shared_from_this());
}

std::unique_ptr<PcmStream> VideoStream::OpenSoundProbe() {
    // Reads info_ without the lock, so call this only once the stream is Ready.
    if (!info_.hasAudio) return nullptr;
    return std::make_unique<SoundProbe>(shared_from_this());
}

}  // namespace lintas
