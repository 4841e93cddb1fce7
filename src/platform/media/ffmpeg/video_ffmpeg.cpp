// The FFmpeg side of VideoDecoder, built as the module liblintas_video.so (see video_module.h):
// MP4 through FFmpeg, as video_decoder.h describes.
#include "platform/media/video_module.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <fmt/format.h>

#include <algorithm>
#include <mutex>

namespace lintas {
namespace {

// Decodes an MP4 into RGBA pictures and 16-bit stereo sound, handed out one piece at a time. Open
// builds a Decoding that owns the FFmpeg objects, Next is called on it until it reports the end or
// an error, and lintas_video_close deletes it. Next asks the decoders for finished frames before
// it reads another packet, so pictures and sound arrive in the order decoding yields them. Both
// streams share one packet and one frame, so calls on the same Decoding must not overlap.
constexpr int kDecoderThreads = 2;

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

struct CodecDeleter {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
using CodecPtr = std::unique_ptr<AVCodecContext, CodecDeleter>;

// A decoder for one stream of the file; nothing when there is no such stream or it does not
// open.
CodecPtr OpenStreamDecoder(AVFormatContext* format, AVMediaType type, int& index) {
    const AVCodec* codec = nullptr;
    // Also chooses the decoder. The index is set even if opening fails further down, which is why
    // Open resets it.
    index = av_find_best_stream(format, type, -1, -1, &codec, 0);
    if (index < 0 || !codec) return nullptr;
    CodecPtr context(avcodec_alloc_context3(codec));
    // MP4 keeps codec setup data in its header rather than in the packets, so the parameters must
    // be copied before the decoder opens.
    if (!context ||
        avcodec_parameters_to_context(context.get(), format->streams[index]->codecpar) < 0)
        return nullptr;
    // Takes effect only when set before avcodec_open2.
    context->thread_count = kDecoderThreads;
    if (avcodec_open2(context.get(), codec, nullptr) < 0) return nullptr;
    return context;
}

struct Decoding {
    AVFormatContext* format = nullptr;
    CodecPtr video, audio;
    int videoIndex = -1, audioIndex = -1;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    bool endOfFile = false;
    // True means nothing to ask for. Open clears the flag for each stream it can use, so Next
    // passes over a missing one without touching its null decoder.
    bool videoDrained = true, audioDrained = true;
    double lastPictureTime = -1.0;
    double frameStep = 1.0 / 30.0;

    // These calls accept null, so a Decoding abandoned halfway through Open is released the same
    // way as a complete one.
    ~Decoding() {
        sws_freeContext(scaler);
        swr_free(&resampler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        video.reset();
        audio.reset();
        avformat_close_input(&format);
    }

    // Counts from the stream's own start: with a time base of 1/90000 and a start of 9000, a pts
    // of 99000 is 1.0 second.
    double SecondsOf(int64_t pts, int stream) const {
        const AVStream* s = format->streams[stream];
        const int64_t start = s->start_time == AV_NOPTS_VALUE ? 0 : s->start_time;
        return static_cast<double>(pts - start) * av_q2d(s->time_base);
    }
};

Decoding* Open(const char* path, VideoInfo& info, std::string& error) {
    // Our own log line says what went wrong; FFmpeg's would only repeat it on stderr.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
    // Every early return below frees what has been built so far; ownership passes to the caller
    // only at release().
    auto impl = std::make_unique<Decoding>();
    if (!impl->packet || !impl->frame) {
        error = "out of memory";
        return nullptr;
    }
    const AVInputFormat* mp4 = av_find_input_format("mp4");
    AVDictionary* options = nullptr;
    // Limits FFmpeg to local files, also for anything the MP4 refers to.
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // The prefix keeps a ':' in the name from reading as another protocol.
    const std::string url = std::string("file:") + path;
    const int opened = avformat_open_input(&impl->format, url.c_str(), mp4, &options);
    // FFmpeg leaves unused options in the dictionary, so it is freed whether or not the open
    // worked.
    av_dict_free(&options);
    if (opened < 0) {
        error = fmt::format("not an MP4 file ({})", AvError(opened));
        return nullptr;
    }
    if (const int found = avformat_find_stream_info(impl->format, nullptr); found < 0) {
        error = fmt::format("unreadable streams ({})", AvError(found));
        return nullptr;
    }
    impl->video = OpenStreamDecoder(impl->format, AVMEDIA_TYPE_VIDEO, impl->videoIndex);
    impl->audio = OpenStreamDecoder(impl->format, AVMEDIA_TYPE_AUDIO, impl->audioIndex);
    // Next matches packets against these indexes; -1 matches none, so no packet goes to a decoder
    // that is not there.
    if (!impl->video) impl->videoIndex = -1;
    if (!impl->audio) impl->audioIndex = -1;
    if (!impl->video && !impl->audio) {
        error = "no picture or sound that decodes";
        return nullptr;
    }

    info = VideoInfo{};
    if (impl->video) {
        info.width = impl->video->width;
        info.height = impl->video->height;
        if (info.width <= 0 || info.height <= 0 || info.width > kMaxImageDimension ||
            info.height > kMaxImageDimension) {
            error = fmt::format("picture of {} x {} is over the limit of {}", info.width,
                                info.height, kMaxImageDimension);
            return nullptr;
        }
        const AVRational rate = impl->format->streams[impl->videoIndex]->avg_frame_rate;
        // Falls back to 30 when the container gives no usable average rate.
        info.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 30.0;
        // The clamp keeps the step between 1/240 s and 1 s; 25 frames per second gives 0.04. The
        // reported frameRate is not clamped.
        impl->frameStep = 1.0 / std::clamp(info.frameRate, 1.0, 240.0);
        impl->videoDrained = false;
    }
    if (impl->audio) {
        AVCodecContext* a = impl->audio.get();
        AVChannelLayout in = {};
        // Some streams give only a channel count, or none; the resampler needs a real layout, so
        // the default one for that count is used, with at least one channel.
        if (a->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || a->ch_layout.nb_channels <= 0)
            av_channel_layout_default(&in, std::max(a->ch_layout.nb_channels, 1));
        else
            av_channel_layout_copy(&in, &a->ch_layout);
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        const int rate = a->sample_rate;
        // Input and output rates are equal, so only the sample format and channels are converted.
        // A rate out of range stops the chain before a resampler is made.
        const bool usable = rate >= 8000 && rate <= 192000 &&
                            swr_alloc_set_opts2(&impl->resampler, &stereo, AV_SAMPLE_FMT_S16,
                                                rate, &in, a->sample_fmt, rate, 0, nullptr) >= 0 &&
                            swr_init(impl->resampler) >= 0;
        av_channel_layout_uninit(&in);
        if (usable) {
            info.hasAudio = true;
            info.sampleRate = rate;
            impl->audioDrained = false;
        } else {
            // Sound that cannot be converted is dropped instead of failing the open, and its
            // packets are then passed over.
            impl->audio.reset();
            impl->audioIndex = -1;
        }
    }
    if (impl->format->duration > 0)
        info.duration = static_cast<double>(impl->format->duration) / AV_TIME_BASE;

    return impl.release();
}

using Step = VideoDecoder::Step;

Step Next(Decoding& d, VideoPicture& picture, VideoSound& sound, std::string& error) {
    for (;;) {
        if (!d.videoDrained) {
            // Zero means a frame is ready. AVERROR(EAGAIN) means the decoder wants another packet,
            // and control falls through to the sound and then to reading.
            const int got = avcodec_receive_frame(d.video.get(), d.frame);
            if (got == 0) {
                AVFrame* f = d.frame;
                // The size can change in mid-stream, so Open's check is repeated before memory is
                // sized from it. A refused frame is skipped, not reported.
                if (f->width <= 0 || f->height <= 0 || f->width > kMaxImageDimension ||
                    f->height > kMaxImageDimension) {
                    av_frame_unref(f);
                    continue;
                }
                // Reuses the scaler while size and pixel format stay the same and replaces it when
                // they change.
                d.scaler = sws_getCachedContext(d.scaler, f->width, f->height,
                                                static_cast<AVPixelFormat>(f->format), f->width,
                                                f->height, AV_PIX_FMT_RGBA, SWS_BILINEAR,
                                                nullptr, nullptr, nullptr);
                if (!d.scaler) {
                    av_frame_unref(f);
                    continue;
                }
                picture.image.width = f->width;
                picture.image.height = f->height;
                picture.image.rgba.resize(size_t(f->width) * size_t(f->height) * 4);
                // Written bottom row first: the last row of memory first, stepping back.
                const int stride = f->width * 4;
                // For a 4 x 3 picture the stride is 16: the top row goes to byte 32, the next to
                // 16 and the last to 0.
                uint8_t* dst[4] = {picture.image.rgba.data() + size_t(f->height - 1) * stride};
                int dstStride[4] = {-stride};
                sws_scale(d.scaler, f->data, f->linesize, 0, f->height, dst, dstStride);
                const int64_t pts = f->best_effort_timestamp;
                // A picture without a timestamp follows the previous one by a frame step: after
                // 0.40 at 25 frames per second comes 0.44.
                picture.time = pts == AV_NOPTS_VALUE ? d.lastPictureTime + d.frameStep
                                                     : d.SecondsOf(pts, d.videoIndex);
                d.lastPictureTime = picture.time;
                av_frame_unref(f);
                return Step::Picture;
            }
            if (got == AVERROR_EOF) d.videoDrained = true;
        }
        if (!d.audioDrained) {
            const int got = avcodec_receive_frame(d.audio.get(), d.frame);
            if (got == 0) {
                AVFrame* f = d.frame;
                // An upper bound per channel, counting samples the resampler still holds. The
                // buffer is sized for it times two channels, then cut to what was made: room for
                // 1024 but 1000 made leaves 2000 values.
                const int room = swr_get_out_samples(d.resampler, f->nb_samples);
                sound.samples.resize(size_t(std::max(room, 0)) * 2);
                uint8_t* out[1] = {reinterpret_cast<uint8_t*>(sound.samples.data())};
                const int made =
                    room > 0 ? swr_convert(d.resampler, out, room,
                                           const_cast<const uint8_t**>(f->extended_data),
                                           f->nb_samples)
                             : 0;
                sound.samples.resize(size_t(std::max(made, 0)) * 2);
                const int64_t pts = f->best_effort_timestamp;
                // -1 tells the caller that this sound carries no time of its own.
                sound.time = pts == AV_NOPTS_VALUE ? -1.0 : d.SecondsOf(pts, d.audioIndex);
                av_frame_unref(f);
                // The resampler may keep a short input to itself; then there is nothing to hand
                // over and the loop goes on.
                if (!sound.samples.empty()) return Step::Sound;
                continue;
            }
            if (got == AVERROR_EOF) d.audioDrained = true;
        }
        // Past the end and flushed, neither decoder gave anything more: they are done.
        if (d.endOfFile) {
            // With both flags set, a further call skips the decoders and reports the end again.
            d.videoDrained = d.audioDrained = true;
            return Step::End;
        }
        const int read = av_read_frame(d.format, d.packet);
        if (read == AVERROR_EOF) {
            d.endOfFile = true;
            // A null packet starts the flush: the decoder then gives up frames it was holding
            // back, such as reordered ones. Without it the last pictures would be lost.
            if (d.video) avcodec_send_packet(d.video.get(), nullptr);
            if (d.audio) avcodec_send_packet(d.audio.get(), nullptr);
            continue;
        }
        if (read < 0) {
            error = fmt::format("reading failed ({})", AvError(read));
            return Step::Error;
        }
        // A packet a decoder refuses is skipped: the next key frame recovers the picture.
        if (d.packet->stream_index == d.videoIndex)
            avcodec_send_packet(d.video.get(), d.packet);
        else if (d.packet->stream_index == d.audioIndex)
            avcodec_send_packet(d.audio.get(), d.packet);
        // Runs for packets of other streams too. The decoder keeps its own reference to the data,
        // so the shared packet can be reused.
        av_packet_unref(d.packet);
    }
}

}  // namespace
}  // namespace lintas

extern "C" {

// C linkage and default visibility let the symbol be found by its plain name. The pointers are
// dereferenced, so none may be null. A null result means failure, with the reason in error.
[[gnu::visibility("default")]] void* lintas_video_open(const char* path, lintas::VideoInfo* info,
                                                       std::string* error) {
    return lintas::Open(path, *info, *error);
}

[[gnu::visibility("default")]] int lintas_video_next(void* decoding, lintas::VideoPicture* picture,
                                                     lintas::VideoSound* sound,
                                                     std::string* error) {
    // Step crosses the C boundary as an int, so its numeric values are part of the interface.
    return int(lintas::Next(*static_cast<lintas::Decoding*>(decoding), *picture, *sound, *error));
}

// Takes the handle from lintas_video_open, once; null does nothing.
[[gnu::visibility("default")]] void lintas_video_close(void* decoding) {
    delete static_cast<lintas::Decoding*>(decoding);
}

}
