// Each record lists its fields once, in declaration order; encoding, decoding and remapping
// walk that list.
#include "vehicle/vehicle_audio_codecs.h"

#include "platform/audio/audio_clip_codec.h"

namespace lintas {
namespace {

using Engine = VehicleManager::Engine;
using Wheels = VehicleManager::Wheels;
using Impacts = VehicleManager::Impacts;

// Converts the three audio records to and from JSON and repoints their references after cloning.
// One EachField overload per record hands every key and field to a callable, and the templates
// EncodeRecord, DecodeRecord and RemapRecord each pass in their own. The FieldCodec members at the
// end only forward to these templates. A field missing from its list is neither written, read nor
// remapped, and its key is then refused as unknown.
template <class R, class F>
void EachField(R& e, F&& f) requires std::is_same_v<std::remove_const_t<R>, Engine> {
    f("audioSource", e.audioSource);
    f("idleRpm", e.idleRpm);
    f("idlePitch", e.idlePitch);
    f("idleVolume", e.idleVolume);
    f("maxRpm", e.maxRpm);
    f("maxPitch", e.maxPitch);
    f("maxVolume", e.maxVolume);
    f("throttleRpmBoost", e.throttleRpmBoost);
    f("throttleVolumeBoost", e.throttleVolumeBoost);
    f("wheelsToEngineRatio", e.wheelsToEngineRatio);
    f("gears", e.gears);
    f("gearDownRpm", e.gearDownRpm);
    f("gearUpRpm", e.gearUpRpm);
    f("gearUpRpmRate", e.gearUpRpmRate);
    f("gearDownRpmRate", e.gearDownRpmRate);
    f("volumeChangeRateUp", e.volumeChangeRateUp);
    f("volumeChangeRateDown", e.volumeChangeRateDown);
}

// R is deduced as const when encoding and as mutable when decoding, so one list serves both; the
// constraint strips the const before it picks the overload.
template <class R, class F>
void EachField(R& w, F&& f) requires std::is_same_v<std::remove_const_t<R>, Wheels> {
    f("skidAudioSource", w.skidAudioSource);
    f("skidMinSlip", w.skidMinSlip);
    f("skidMaxSlip", w.skidMaxSlip);
    f("skidMinPitch", w.skidMinPitch);
    f("skidMaxPitch", w.skidMaxPitch);
    f("skidMaxVolume", w.skidMaxVolume);
}

template <class R, class F>
void EachField(R& i, F&& f) requires std::is_same_v<std::remove_const_t<R>, Impacts> {
    f("hardImpactAudioClip", i.hardImpactAudioClip);
    f("softImpactAudioClip", i.softImpactAudioClip);
    f("minSpeed", i.minSpeed);
    f("maxSpeed", i.maxSpeed);
    f("minPitch", i.minPitch);
    f("maxPitch", i.maxPitch);
    f("randomPitch", i.randomPitch);
    f("minVolume", i.minVolume);
    f("maxVolume", i.maxVolume);
    f("randomVolume", i.randomVolume);
}

template <class R>
nlohmann::json EncodeRecord(const R& record) {
    nlohmann::json out = nlohmann::json::object();
    EachField(record, [&out](const char* key, const auto& value) {
        // decay_t removes the const and the reference, so that the codec is looked up for the
        // plain field type.
        out[key] = FieldCodec<std::decay_t<decltype(value)>>::Encode(value);
    });
    return out;
}

// All or nothing: a bad field leaves the record as it was and names the field.
template <class R>
std::string DecodeRecord(const nlohmann::json& j, R& out) {
    if (!j.is_object()) return "expected an object of settings";
    // Starts from the current values, so a key absent from the JSON keeps what `out` already had.
    R record = out;
    std::string error;
    size_t known = 0;
    EachField(record, [&](const char* key, auto& value) {
        auto it = j.find(key);
        // EachField cannot be left early, so after the first error the remaining fields are passed
        // over and that error is the one reported.
        if (it == j.end() || !error.empty()) return;
        ++known;
        std::string problem = FieldCodec<std::decay_t<decltype(value)>>::Decode(*it, value);
        if (!problem.empty()) error = std::string(key) + ": " + problem;
    });
    // Has to come before the count check, since `known` stops rising at a bad field.
    if (!error.empty()) return error;
    // Keys in a JSON object are unique, so equal counts mean every key was recognised. With three
    // keys and two known, the scan below finds the third and names it, so a misspelt setting is
    // reported and not silently dropped.
    if (known != j.size()) {
        for (const auto& item : j.items()) {
            bool listed = false;
            EachField(record, [&](const char* key, auto&) { listed = listed || item.key() == key; });
            if (!listed) return "unknown setting \"" + item.key() + "\"";
        }
    }
    out = std::move(record);
    return {};
}

template <class R>
void RemapRecord(R& record, const CloneMap& map) {
    EachField(record, [&map](const char*, auto& value) {
        using T = std::decay_t<decltype(value)>;
        // Decided at compile time for each field type: plain numbers have nothing to repoint, and
        // a codec without Remap would not compile here otherwise.
        if constexpr (HasRemap<T>) FieldCodec<T>::Remap(value, map);
    });
}

}  // namespace

nlohmann::json FieldCodec<Engine>::Encode(const Engine& v) { return EncodeRecord(v); }
std::string FieldCodec<Engine>::Decode(const nlohmann::json& j, Engine& out) {
    return DecodeRecord(j, out);
}
void FieldCodec<Engine>::Remap(Engine& v, const CloneMap& map) { RemapRecord(v, map); }

nlohmann::json FieldCodec<Wheels>::Encode(const Wheels& v) { return EncodeRecord(v); }
std::string FieldCodec<Wheels>::Decode(const nlohmann::json& j, Wheels& out) {
    return DecodeRecord(j, out);
}
void FieldCodec<Wheels>::Remap(Wheels& v, const CloneMap& map) { RemapRecord(v, map); }

// Impacts has no Remap, unlike the two records above.
nlohmann::json FieldCodec<Impacts>::Encode(const Impacts& v) { return EncodeRecord(v); }
std::string FieldCodec<Impacts>::Decode(const nlohmann::json& j, Impacts& out) {
    return DecodeRecord(j, out);
}

}  // namespace lintas
