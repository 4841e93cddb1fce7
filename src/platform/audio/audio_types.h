// Registration of the audio module's classes for calls by name, and the catalog loader that
// finds sound files by name. Depends on core's registry and the scene module's asset catalog.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/core/registry.h"

namespace lintas {

// AudioSource (fields, time, Play/Stop/Pause/UnPause) and AudioListener.
void RegisterAudioTypes(TypeRegistry& registry);

// Clips by name from these folders, first match wins: "<name>.wav", ".ogg", ".flac", then
// ".mp3" (streamed). A name with its own extension is taken as it is.
void RegisterAudioClipLoader(std::vector<std::filesystem::path> folders);

}  // namespace lintas
