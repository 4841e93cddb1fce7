// Animation states to and from JSON; every fault names the key and the place it was found.
#include "platform/anim/animation_codecs.h"

#include <fmt/format.h>

#include <cmath>
#include <initializer_list>

namespace lintas {

namespace {

// Converts animation tracks and states to JSON and back, checking the input strictly. Each decoder
// returns an error text, empty on success, and the callers put the key index or field name in
// front as it passes up, so the final message reads as a path to the fault. Decoders fill a local
// value and move it to the output only at the end, so a failed decode leaves the caller's object
// as it was. The key decoders share DecodeKey, which checks one key's size, numbers and time.
// Encoders leave out empty parts, and decoders accept them as absent.
std::string UnknownKey(const nlohmann::json& j, std::initializer_list<const char*> known) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool found = false;
        for (const char* k : known) found = found || it.key() == k;
        if (!found) return fmt::format("unknown key '{}'", it.key());
    }
    return {};
}

// [t, v0, v1, ...] with `count` values after the time; times never go back.
std::string DecodeKey(const nlohmann::json& key, std::size_t count, float previousTime, float* time,
                      float* values) {
    // The time takes the first place, so a key of 3 values has 4 elements. This also guards the
    // indexing below.
    if (!key.is_array() || key.size() != count + 1)
        return fmt::format("expected [time, {} numbers]", count);
    for (const auto& n : key)
        if (!n.is_number() || !std::isfinite(n.get<double>())) return "expected numbers";
    *time = key[0].get<float>();
    if (*time < 0.f) return "time below 0";
    // Equal times pass: 0.5 after 0.5 is accepted, 0.4 after 0.5 is not. Callers start the
    // previous time at 0.
    if (*time < previousTime) return "keys out of time order";
    for (std::size_t i = 0; i < count; ++i) values[i] = key[i + 1].get<float>();
    return {};
}

std::string DecodeVectorKeys(const nlohmann::json& j, std::vector<VectorKey>& out) {
    if (!j.is_array()) return "expected a list of keys";
    std::vector<VectorKey> keys(j.size());
    float previous = 0.f;
    for (std::size_t i = 0; i < j.size(); ++i) {
        // DecodeKey writes three floats starting at x, so x, y and z must lie next to each other
        // in the vector. Half-written keys do no harm, since the whole list is dropped on an
        // error.
        std::string error = DecodeKey(j[i], 3, previous, &keys[i].time, &keys[i].value.x);
        if (!error.empty()) return fmt::format("key {}: {}", i, error);
        previous = keys[i].time;
    }
    out = std::move(keys);
    return {};
}

std::string DecodeRotationKeys(const nlohmann::json& j, std::vector<RotationKey>& out) {
    if (!j.is_array()) return "expected a list of keys";
    std::vector<RotationKey> keys(j.size());
    float previous = 0.f;
    for (std::size_t i = 0; i < j.size(); ++i) {
        // The length alone tells the two forms apart: [0.5, 0, 90, 0] is a time with Euler
        // degrees, and five elements are a time with a quaternion. Any other length is checked as
        // a quaternion and fails there, which is why the error text names both forms.
        const bool euler = j[i].is_array() && j[i].size() == 4;
        float v[4] = {0, 0, 0, 1};
        std::string error = DecodeKey(j[i], euler ? 3 : 4, previous, &keys[i].time, v);
        if (!error.empty())
            return fmt::format("key {}: {} (Euler degrees or a quaternion)", i, error);
        // A quaternion typed by hand or rounded in the file may not have length 1, so it is
        // normalized before use as a rotation.
        keys[i].value = euler ? Quaternion::Euler(v[0], v[1], v[2])
                              : Quaternion(v[0], v[1], v[2], v[3]).normalized();
        previous = keys[i].time;
    }
    out = std::move(keys);
    return {};
}

nlohmann::json EncodeVectorKeys(const std::vector<VectorKey>& keys) {
    nlohmann::json out = nlohmann::json::array();
    for (const VectorKey& k : keys) out.push_back({k.time, k.value.x, k.value.y, k.value.z});
    return out;
}

}  // namespace

nlohmann::json FieldCodec<AnimationTrack>::Encode(const AnimationTrack& track) {
    nlohmann::json out = {{"path", track.path}};
    if (!track.position.empty()) out["position"] = EncodeVectorKeys(track.position);
    if (!track.rotation.empty()) {
        nlohmann::json keys = nlohmann::json::array();
        // Writes five numbers per key, the length DecodeRotationKeys takes for a quaternion, so
        // Euler input comes back as a quaternion after saving.
        for (const RotationKey& k : track.rotation)
            keys.push_back({k.time, k.value.x, k.value.y, k.value.z, k.value.w});
        out["rotation"] = std::move(keys);
    }
    if (!track.scale.empty()) out["scale"] = EncodeVectorKeys(track.scale);
    return out;
}

std::string FieldCodec<AnimationTrack>::Decode(const nlohmann::json& j, AnimationTrack& out) {
    if (!j.is_object()) return "expected a track object";
    // Unknown keys are refused so that a misspelt "postion" is reported and not silently read as a
    // track without positions.
    if (std::string error = UnknownKey(j, {"path", "position", "rotation", "scale"});
        !error.empty())
        return error;
    AnimationTrack track;
    if (j.contains("path")) {
        if (!j["path"].is_string()) return "path: expected a text";
        track.path = j["path"].get<std::string>();
    }
    // Absent channels stay empty. A fault in the third key reads "position key 2: keys out of time
    // order", counting from 0.
    if (j.contains("position"))
        if (std::string e = DecodeVectorKeys(j["position"], track.position); !e.empty())
            return "position " + e;
    if (j.contains("rotation"))
        if (std::string e = DecodeRotationKeys(j["rotation"], track.rotation); !e.empty())
            return "rotation " + e;
    if (j.contains("scale"))
        if (std::string e = DecodeVectorKeys(j["scale"], track.scale); !e.empty())
            return "scale " + e;
    out = std::move(track);
    return {};
}

nlohmann::json FieldCodec<AnimationState>::Encode(const AnimationState& state) {
    nlohmann::json out = {{"name", state.name}, {"loop", state.loop}, {"speed", state.speed}};
    if (!state.next.empty()) out["next"] = state.next;
    out["tracks"] = FieldCodec<std::vector<AnimationTrack>>::Encode(state.tracks);
    return out;
}

std::string FieldCodec<AnimationState>::Decode(const nlohmann::json& j, AnimationState& out) {
    if (!j.is_object()) return "expected a state object with a name";
    if (std::string error = UnknownKey(j, {"name", "loop", "speed", "next", "tracks"});
        !error.empty())
        return error;
    AnimationState state;
    // The name is checked and stored before the other fields because their error messages quote
    // it. The type test must precede the read, which throws on a value that is not a string.
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        return "name: expected a state name";
    state.name = j["name"].get<std::string>();
    // Decodes one optional field with the codec for that member's own type. An absent key counts
    // as success and leaves the value a new state starts with.
    auto field = [&](const char* key, auto& value) -> std::string {
        if (!j.contains(key)) return {};
        std::string error = FieldCodec<std::decay_t<decltype(value)>>::Decode(j[key], value);
        return error.empty() ? error : fmt::format("state '{}' {}: {}", state.name, key, error);
    };
    // The braces run all four decodes, left to right, before the loop looks at a result. With
    // faults in both speed and tracks, the one in speed is reported.
    for (std::string error : {field("loop", state.loop), field("speed", state.speed),
                              field("next", state.next), field("tracks", state.tracks)})
        if (!error.empty()) return error;
    out = std::move(state);
    return {};
}

}  // namespace lintas
