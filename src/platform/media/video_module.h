// The boundary between VideoDecoder and its FFmpeg side, which is a module of its own
// (liblintas_video.so) opened at the first video: FFmpeg's libraries pull in about a hundred
// and thirty shared libraries, and loading them at every launch cost a start some 40 ms.
// Plain functions by C names, so dlsym finds them; the types are the decoder's own.
// Depends on video_decoder.h.
#pragma once

#include <string>

#include "platform/media/video_decoder.h"

namespace lintas {

// A decoding of one file, or null with the reason in `error`.
using VideoModuleOpen = void* (*)(const char* path, VideoInfo* info, std::string* error);
// VideoDecoder::Next as an int; `error` says why for Step::Error.
using VideoModuleNext = int (*)(void* decoding, VideoPicture* picture, VideoSound* sound,
                                std::string* error);
using VideoModuleClose = void (*)(void* decoding);

inline constexpr const char* kVideoModuleOpen = "lintas_video_open";
inline constexpr const char* kVideoModuleNext = "lintas_video_next";
inline constexpr const char* kVideoModuleClose = "lintas_video_close";

}  // namespace lintas
