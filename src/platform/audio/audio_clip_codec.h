// Clip fields in scene files and on the console: a clip is written as its catalog name (null
// when unset) and read back through the asset catalog. Include this where a component
// declares a field holding a clip.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/field_codec.h"
#include "platform/scene/assets.h"

namespace lintas {

template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> {
    static nlohmann::json Encode(const std::shared_ptr<const AudioClip>& clip) {
        if (!clip) return nullptr;
        const std::string name = Assets::NameOf<AudioClip>(clip.get());
        return name.empty() ? clip->name() : name;
    }
    static std::string Decode(const nlohmann::json& j, std::shared_ptr<const AudioClip>& out) {
        if (j.is_null()) {
            out.reset();
            return {};
        }
        if (!j.is_string()) return "expected a sound name or null";
        auto clip = Assets::Get<AudioClip>(j.get<std::string>());
        if (!clip) return "no sound named " + j.get<std::string>();
        out = std::move(clip);
        return {};
    }
};

}  // namespace lintas
