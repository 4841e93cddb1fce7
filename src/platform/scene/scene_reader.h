// scene_reader.h - turns the text of a scene or prefab file into a FileDesc.
// Depends on: scene_description.h, load_error.h, nlohmann-json. Pure and thread-safe: it runs
// on the loader's worker thread.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/load_error.h"
#include "platform/scene/scene_description.h"

namespace lintas {

// Both throw LoadFailure naming the file and the JSON pointer (or line and column for text
// that is not JSON at all).
[[nodiscard]] FileDesc ReadSceneText(std::string_view text, const std::string& file);
[[nodiscard]] FileDesc ReadPrefabText(std::string_view text, const std::string& file);

}  // namespace lintas
