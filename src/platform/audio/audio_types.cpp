// See audio_types.h.
#include "platform/audio/audio_types.h"

#include <fmt/format.h>

#include "platform/audio/audio_clip_codec.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"

namespace lintas {
namespace {

// A sound file that does not decode plays as a short silence: the scene that names it loads.
std::shared_ptr<AudioClip> LoadClipFile(const std::filesystem::path& path) {
    std::shared_ptr<AudioClip> clip = path.extension() == ".mp3"
                                          ? AudioClip::LoadStreamedMp3(path)
                                          : AudioClip::Load(path);
    if (clip) return clip;
    Log::Error(fmt::format("{}: the sound does not decode; a silent clip stands in",
                           path.string()));
    constexpr int kRate = 22050;
    const std::vector<float> silence(kRate / 10, 0.f);
    return AudioClip::Create(path.stem().string(), silence, 1, kRate);
}

std::shared_ptr<AudioClip> FindClip(const std::vector<std::filesystem::path>& folders,
                                    const std::string& name) {
    const std::filesystem::path asked(name);
    // Names come from scene files: nothing may climb out of the sound folders.
    if (asked.is_absolute() || name.find("..") != std::string::npos) {
        Log::Warning(fmt::format("Sound name {} is not a plain name", name));
        return nullptr;
    }
    static const char* const kExtensions[] = {".wav", ".ogg", ".flac", ".mp3"};
    for (const auto& folder : folders) {
        if (asked.has_extension()) {
            if (std::filesystem::is_regular_file(folder / asked))
                return LoadClipFile(folder / asked);
            continue;
        }
        for (const char* extension : kExtensions) {
            auto candidate = folder / (name + extension);
            if (std::filesystem::is_regular_file(candidate)) return LoadClipFile(candidate);
        }
    }
    Log::Warning(fmt::format("No sound file for {}", name));
    return nullptr;
}

}  // namespace

void RegisterAudioTypes(TypeRegistry& registry) {
    registry.Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("dopplerLevel", &AudioSource::dopplerLevel)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("group", &AudioSource::group)
        .Property("time", &AudioSource::time, &AudioSource::SetTime, /*copied=*/false)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop)
        .Operation("Pause", &AudioSource::Pause)
        .Operation("UnPause", &AudioSource::UnPause)
        .Operation("oneShotCount", &AudioSource::oneShotCount);
    registry.Register<AudioListener>("AudioListener");
}

void RegisterAudioClipLoader(std::vector<std::filesystem::path> folders) {
    // Decoding makes samples in memory only (the backend makes its buffers on first play), so
    // a scene's sounds decode on the loader's worker, not inside a build slice.
    Assets::RegisterLoader<AudioClip>(
        [folders = std::move(folders)](const std::string& name) { return FindClip(folders, name); },
        LoaderThreads::kAny);
}

}  // namespace lintas
