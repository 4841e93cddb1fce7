// OpenAL Soft voices; see openal_backend.h.
#include "platform/audio/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <atomic>

#include "platform/core/log.h"

namespace lintas {
namespace {

// Maps voice ids to OpenAL sources and plays clips on them. Play binds a whole clip to a shared
// buffer or, for a streamed clip, starts a queue of small buffers that Update has to keep
// refilling. Stopping, replaying, destroying and finishing a voice all go through Detach, which
// frees the source's buffers for deletion. Voices own their clips while the buffer cache only
// watches them, so a cached buffer is dropped once nobody holds its clip. Calls with an unknown id
// do nothing.
constexpr int kStreamBufferCount = 4;
// Four chunks of 250 ms hold up to a second of sound at pitch 1, which bounds how late Update may
// come before the queue runs dry. A higher pitch drains it sooner.
constexpr int kStreamChunkMs = 250;

ALenum FormatOf(int channels) {
    return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

// At 44100 Hz a start of 1.5 s is frame 66150. A time past the end lands on the last frame and a
// negative one on 0; the inner max keeps the clamp's range valid for an empty clip.
int64_t ClampedStartFrame(const AudioClip& clip, float startTime) {
    const auto frame = static_cast<int64_t>(static_cast<double>(startTime) * clip.frequency());
    return std::clamp<int64_t>(frame, 0, std::max<int64_t>(clip.samples() - 1, 0));
}

}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // Engine-style rolloff: full volume inside the minimum distance, then 1/distance, flat
    // beyond the maximum.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context));
}

OpenAlBackend::OpenAlBackend(ALCdevice* device, ALCcontext* context)
    : device_(device), context_(context) {}

OpenAlBackend::~OpenAlBackend() {
    // Order matters: sources let go of their buffers before those are deleted, and both go while
    // the context is still current. The context must then be released before it is destroyed, and
    // the device closes last.
    for (auto& [id, voice] : voices_) {
        Detach(voice);
        alDeleteSources(1, &voice.source);
    }
    voices_.clear();
    for (auto& [clip, cached] : buffers_) alDeleteBuffers(1, &cached.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

OpenAlBackend::Voice* OpenAlBackend::Find(VoiceId voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

const OpenAlBackend::Voice* OpenAlBackend::Find(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

VoiceId OpenAlBackend::CreateVoice() {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        // Once: a crowded scene would otherwise say it for every sound it starts.
        static std::atomic<bool> told{false};
        if (!told.exchange(true))
            Log::Warning("Audio: OpenAL has no free source; extra sounds stay silent");
        // Ids count up from 1, so 0 never names a voice and later calls with it fall through.
        return 0;
    }
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    const VoiceId id = next_++;
    voices_[id].source = source;
    return id;
}

void OpenAlBackend::DestroyVoice(VoiceId id) {
    Voice* voice = Find(id);
    if (!voice) return;
    Detach(*voice);
    alDeleteSources(1, &voice->source);
    voices_.erase(id);
}

// Stops the source and lets go of its buffers so they can be deleted.
void OpenAlBackend::Detach(Voice& voice) {
    alSourceStop(voice.source);
    // OpenAL accepts this only on a stopped source. It drops a single buffer and a whole queue
    // alike; buffers still attached could not be deleted.
    alSourcei(voice.source, AL_BUFFER, 0);
    if (voice.stream)
        alDeleteBuffers(static_cast<ALsizei>(voice.stream->buffers.size()),
                        voice.stream->buffers.data());
    voice.stream.reset();
    voice.clip.reset();
    // The looping flag stays, so a setting applied before Play still counts when the next clip
    // starts.
    voice.paused = false;
}

unsigned OpenAlBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto& cached = buffers_[clip.get()];
    // The key is an address, which a new clip may reuse after the old one is freed. An expired
    // watcher marks such an entry as stale, so its buffer is replaced instead of playing the old
    // sound. No voice can still be using it, since a voice would have kept the clip alive.
    if (cached.buffer != 0 && !cached.clip.expired()) return cached.buffer;
    if (cached.buffer != 0) alDeleteBuffers(1, &cached.buffer);
    alGenBuffers(1, &cached.buffer);
    const auto data = clip->data();
    alBufferData(cached.buffer, FormatOf(clip->channels()), data.data(),
                 static_cast<ALsizei>(data.size_bytes()), clip->frequency());
    cached.clip = clip;
    return cached.buffer;
}

void OpenAlBackend::ReleaseUnusedBuffers() {
    std::erase_if(buffers_, [](auto& entry) {
        if (!entry.second.clip.expired()) return false;
        alDeleteBuffers(1, &entry.second.buffer);
        return true;
    });
}

void OpenAlBackend::Play(VoiceId id, std::shared_ptr<const AudioClip> clip, float startTime) {
    Voice* voice = Find(id);
    // A null or empty clip returns before Detach, so whatever the voice was playing goes on.
    if (!voice || !clip || clip->samples() == 0) return;
    // The parameter holds its own reference, so restarting the clip that is already playing
    // survives this reset.
    Detach(*voice);
    voice->clip = std::move(clip);
    if (voice->clip->streamed()) {
        StartStream(*voice, startTime);
        return;
    }
    alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(BufferFor(voice->clip)));
    alSourcei(voice->source, AL_LOOPING, voice->looping ? AL_TRUE : AL_FALSE);
    alSourcei(voice->source, AL_SAMPLE_OFFSET,
              static_cast<ALint>(ClampedStartFrame(*voice->clip, startTime)));
    alSourcePlay(voice->source);
}

void OpenAlBackend::StartStream(Voice& voice, float startTime) {
    auto stream = std::make_unique<Stream>();
    stream->reader = voice.clip->OpenStream();
    if (!stream->reader) {
        // Without a clip the voice reports Stopped instead of seeming to hold a sound.
        voice.clip.reset();
        return;
    }
    stream->readFrame = ClampedStartFrame(*voice.clip, startTime);
    stream->reader->Seek(stream->readFrame);
    stream->buffers.resize(kStreamBufferCount);
    alGenBuffers(kStreamBufferCount, stream->buffers.data());
    voice.stream = std::move(stream);
    // The queue loops by itself; source looping would repeat only the queued chunks.
    alSourcei(voice.source, AL_LOOPING, AL_FALSE);
    // A short clip may not need all four: 0.6 s without looping fills chunks of 0.25, 0.25 and 0.1
    // s. The spare buffer stays in the list so that Detach deletes it.
    for (unsigned buffer : voice.stream->buffers)
        if (!QueueNextChunk(voice, buffer)) break;
    alSourcePlay(voice.source);
}

// Decodes one chunk into `buffer` and queues it; a looping clip wraps to its start mid-chunk.
bool OpenAlBackend::QueueNextChunk(Voice& voice, unsigned buffer) {
    Stream& stream = *voice.stream;
    if (stream.ended) return false;
    const int channels = voice.clip->channels();
    // At 44100 Hz this is 11025 frames, or 22050 samples in stereo.
    const size_t chunkFrames = static_cast<size_t>(voice.clip->frequency() * kStreamChunkMs / 1000);
    scratch_.resize(chunkFrames * static_cast<size_t>(channels));
    // Taken before any wrap, so for a looping chunk that crosses the end, time() counts past the
    // clip's length and folds the result back.
    const int64_t chunkStart = stream.readFrame;
    size_t filled = 0;
    while (filled < chunkFrames) {
        std::span<int16_t> rest(scratch_.data() + filled * static_cast<size_t>(channels),
                                (chunkFrames - filled) * static_cast<size_t>(channels));
        const size_t got = stream.reader->Read(rest);
        filled += got;
        stream.readFrame += static_cast<int64_t>(got);
        if (got > 0) continue;
        // The reader has run out. If it was already at frame 0, even a rewound clip gives nothing,
        // and ending here prevents an endless loop.
        if (!voice.looping || !stream.reader->Seek(0) || stream.readFrame == 0) {
            stream.ended = true;
            break;
        }
        stream.readFrame = 0;
    }
    if (filled == 0) return false;
    alBufferData(buffer, FormatOf(channels), scratch_.data(),
                 static_cast<ALsizei>(filled * static_cast<size_t>(channels) * sizeof(int16_t)),
                 voice.clip->frequency());
    alSourceQueueBuffers(voice.source, 1, &buffer);
    // Mirrors OpenAL's queue: one start is pushed for each buffer queued and popped for each one
    // unqueued, so the front belongs to the oldest buffer.
    stream.queuedStarts.push_back(chunkStart);
    return true;
}

void OpenAlBackend::RefillStream(Voice& voice) {
    ALint processed = 0;
    alGetSourcei(voice.source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(voice.source, 1, &buffer);
        voice.stream->queuedStarts.pop_front();
        // After the stream has ended this queues nothing, so the starts run out and state() can
        // report the voice as stopped.
        QueueNextChunk(voice, buffer);
    }
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    // A late refill lets the queue run dry; carry on rather than end early.
    if (state == AL_STOPPED && !voice.paused && !voice.stream->queuedStarts.empty())
        alSourcePlay(voice.source);
}

void OpenAlBackend::Stop(VoiceId id) {
    if (Voice* voice = Find(id)) Detach(*voice);
}

void OpenAlBackend::Pause(VoiceId id) {
    Voice* voice = Find(id);
    // A voice that has run out but is not yet detached must not be marked paused, or Update would
    // pass over it and keep its clip.
    if (!voice || state(id) != VoiceState::Playing) return;
    alSourcePause(voice->source);
    voice->paused = true;
}

void OpenAlBackend::Resume(VoiceId id) {
    Voice* voice = Find(id);
    if (!voice || !voice->paused) return;
    alSourcePlay(voice->source);
    voice->paused = false;
}

void OpenAlBackend::Apply(VoiceId id, const VoiceParams& params) {
    Voice* voice = Find(id);
    if (!voice) return;
    const ALuint source = voice->source;
    alSourcef(source, AL_GAIN, std::max(params.gain, 0.f));
    alSourcef(source, AL_PITCH, std::max(params.pitch, 0.f));
    // OpenAL is right-handed: our forward (+z) is its -z.
    alSource3f(source, AL_POSITION, params.position.x, params.position.y, -params.position.z);
    alSource3f(source, AL_VELOCITY, params.velocity.x, params.velocity.y, -params.velocity.z);
    alSourcef(source, AL_REFERENCE_DISTANCE, std::max(params.minDistance, 0.f));
    alSourcef(source, AL_MAX_DISTANCE, std::max(params.maxDistance, params.minDistance));
    voice->looping = params.looping;
    // A stream needs only the flag, which QueueNextChunk reads when the reader runs out. Once the
    // stream has ended, turning looping on no longer revives it.
    if (!voice->stream) alSourcei(source, AL_LOOPING, params.looping ? AL_TRUE : AL_FALSE);
}

VoiceState OpenAlBackend::state(VoiceId id) const {
    const Voice* voice = Find(id);
    if (!voice || !voice->clip) return VoiceState::Stopped;
    if (voice->paused) return VoiceState::Paused;
    ALint state = AL_STOPPED;
    alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return VoiceState::Playing;
    // A stream between a dry queue and its refill is still playing.
    if (voice->stream && !voice->stream->queuedStarts.empty()) return VoiceState::Playing;
    return VoiceState::Stopped;
}

float OpenAlBackend::time(VoiceId id) const {
    const Voice* voice = Find(id);
    if (!voice || !voice->clip || state(id) == VoiceState::Stopped) return 0.f;
    ALint offset = 0;
    alGetSourcei(voice->source, AL_SAMPLE_OFFSET, &offset);
    int64_t frame = offset;
    // For a queue OpenAL counts the offset from the first buffer still queued, so that buffer's
    // start is added. In a clip of 100000 frames, a start of 95000 plus an offset of 7000 is
    // 102000, which folds to frame 2000.
    if (voice->stream && !voice->stream->queuedStarts.empty())
        frame += voice->stream->queuedStarts.front();
    const int64_t total = std::max<int64_t>(voice->clip->samples(), 1);
    return static_cast<float>(static_cast<double>(frame % total) / voice->clip->frequency());
}

void OpenAlBackend::Update(float /*deltaTime*/) {
    for (auto& [id, voice] : voices_) {
        // Refilling comes before the state check, so a queue that ran dry is restarted rather than
        // taken for finished.
        if (voice.stream) RefillStream(voice);
        // Finished: drop the clip so its buffer can go.
        if (voice.clip && !voice.paused && state(id) == VoiceState::Stopped) Detach(voice);
    }
    // Runs after the finished voices have dropped their clips, so a buffer whose clip had no other
    // owner goes in this same pass.
    ReleaseUnusedBuffers();
}

}  // namespace lintas
