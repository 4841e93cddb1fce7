// OpenAlBackend: voices on OpenAL Soft sources. In-memory clips are uploaded once into shared
// buffers; streamed clips are decoded a quarter second at a time into a small buffer queue.
// Sources are listener-relative: the engine hands over listener-space positions.
#pragma once

#include <deque>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace lintas {

class OpenAlBackend final : public AudioBackend {
public:
    // Nothing when no output device opens (no sound card, or the driver list allows none).
    static std::unique_ptr<OpenAlBackend> Open();
    ~OpenAlBackend() override;

    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    [[nodiscard]] std::string_view name() const override { return "OpenAL"; }

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float startTime) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Apply(VoiceId voice, const VoiceParams& params) override;
    [[nodiscard]] VoiceState state(VoiceId voice) const override;
    [[nodiscard]] float time(VoiceId voice) const override;
    void Update(float deltaTime) override;

private:
    struct Stream {
        std::unique_ptr<PcmStream> reader;
        std::vector<unsigned> buffers;
        std::deque<int64_t> queuedStarts;  // clip frame at which each queued buffer begins
        int64_t readFrame = 0;             // next clip frame the reader returns
        bool ended = false;
    };
    struct Voice {
        unsigned source = 0;
        std::shared_ptr<const AudioClip> clip;
        std::unique_ptr<Stream> stream;
        bool looping = false;
        bool paused = false;
    };
    struct CachedBuffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned buffer = 0;
    };

    OpenAlBackend(ALCdevice_struct* device, ALCcontext_struct* context);

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void ReleaseUnusedBuffers();
    void StartStream(Voice& voice, float startTime);
    bool QueueNextChunk(Voice& voice, unsigned buffer);
    void RefillStream(Voice& voice);
    static void Detach(Voice& voice);

    ALCdevice_struct* device_;
    ALCcontext_struct* context_;
    std::unordered_map<VoiceId, Voice> voices_;
    std::unordered_map<const AudioClip*, CachedBuffer> buffers_;
    std::vector<int16_t> scratch_;
    VoiceId next_ = 1;
};

}  // namespace lintas
