// How a declared field's value is read and written as JSON, and how references inside a
// cloned tree are pointed at the clone. Specialise FieldCodec<T> for a type of your own
// (materials, audio clips, ...) with
//   static nlohmann::json Encode(const T&);
//   static std::string Decode(const nlohmann::json&, T&);   // "" on success, else why not
// and, for types that hold references to objects, static void Remap(T&, const CloneMap&).
// References to objects and components are written as object paths "Scene/Root/Child".
// Depends on object.h and nlohmann-json.
#pragma once

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace lintas {

class World;

// "Scene/Root/Child" by object names.
std::string ObjectPath(const GameObject& object);
// The object at that path in the current world, inactive ones included; null if none.
GameObject* ResolveObjectPath(std::string_view path);

template <class T, class Enable = void>
struct FieldCodec;

template <class T>
concept HasFieldCodec = requires(const T& v, T& out, const nlohmann::json& j) {
    { FieldCodec<T>::Encode(v) } -> std::convertible_to<nlohmann::json>;
    { FieldCodec<T>::Decode(j, out) } -> std::convertible_to<std::string>;
};

template <class T>
concept HasRemap = requires(T& v, const CloneMap& map) {
    FieldCodec<T>::Remap(v, map);
};

template <>
struct FieldCodec<bool> {
    static nlohmann::json Encode(bool v) { return v; }
    static std::string Decode(const nlohmann::json& j, bool& out) {
        if (!j.is_boolean()) return "expected true or false";
        out = j.get<bool>();
        return {};
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static nlohmann::json Encode(T v) { return v; }
    // Checked before converting: a number outside the field's range is refused, never
    // wrapped or (for floats) converted with undefined results.
    static std::string Decode(const nlohmann::json& j, T& out) {
        using Limits = std::numeric_limits<T>;
        auto outOfRange = [](const auto& v) {
            return fmt::format("{} is outside the range {} to {}", v, Limits::min(),
                               Limits::max());
        };
        if (j.is_number_unsigned()) {
            const auto v = j.get<std::uint64_t>();
            if (!std::in_range<T>(v)) return outOfRange(v);
            out = static_cast<T>(v);
            return {};
        }
        if (j.is_number_integer()) {
            const auto v = j.get<std::int64_t>();
            if (!std::in_range<T>(v)) return outOfRange(v);
            out = static_cast<T>(v);
            return {};
        }
        if (!j.is_number_float()) return "expected a whole number";
        const double v = j.get<double>();
        if (v != std::floor(v)) return "expected a whole number";
        // 2^digits is one past the largest value, and exact as a double.
        const double end = std::ldexp(1.0, Limits::digits);
        if (!(v < end && v >= (Limits::is_signed ? -end : 0.0))) return outOfRange(v);
        out = static_cast<T>(v);
        return {};
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static nlohmann::json Encode(T v) { return v; }
    static std::string Decode(const nlohmann::json& j, T& out) {
        if (!j.is_number()) return "expected a number";
        out = j.get<T>();
        return {};
    }
};

// Enumerations read and write their numeric value.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    using U = std::underlying_type_t<T>;
    static nlohmann::json Encode(T v) { return static_cast<U>(v); }
    static std::string Decode(const nlohmann::json& j, T& out) {
        U raw{};
        std::string error = FieldCodec<U>::Decode(j, raw);
        if (error.empty()) out = static_cast<T>(raw);
        return error;
    }
};

template <>
struct FieldCodec<std::string> {
    static nlohmann::json Encode(const std::string& v) { return v; }
    static std::string Decode(const nlohmann::json& j, std::string& out) {
        if (!j.is_string()) return "expected a text";
        out = j.get<std::string>();
        return {};
    }
};

namespace detail {
// A JSON array of exactly n numbers into out[0..n).
std::string DecodeFloats(const nlohmann::json& j, float* out, std::size_t n);
}  // namespace detail

template <>
struct FieldCodec<Vector2> {
    static nlohmann::json Encode(Vector2 v) { return {v.x, v.y}; }
    static std::string Decode(const nlohmann::json& j, Vector2& out) {
        return detail::DecodeFloats(j, &out.x, 2);
    }
};
template <>
struct FieldCodec<Vector3> {
    static nlohmann::json Encode(Vector3 v) { return {v.x, v.y, v.z}; }
    static std::string Decode(const nlohmann::json& j, Vector3& out) {
        return detail::DecodeFloats(j, &out.x, 3);
    }
};
template <>
struct FieldCodec<Vector4> {
    static nlohmann::json Encode(Vector4 v) { return {v.x, v.y, v.z, v.w}; }
    static std::string Decode(const nlohmann::json& j, Vector4& out) {
        return detail::DecodeFloats(j, &out.x, 4);
    }
};
// Quaternions as [x, y, z, w].
template <>
struct FieldCodec<Quaternion> {
    static nlohmann::json Encode(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
    static std::string Decode(const nlohmann::json& j, Quaternion& out) {
        return detail::DecodeFloats(j, &out.x, 4);
    }
};
template <>
struct FieldCodec<Color> {
    static nlohmann::json Encode(Color c) { return {c.r, c.g, c.b, c.a}; }
    static std::string Decode(const nlohmann::json& j, Color& out) {
        return detail::DecodeFloats(j, &out.r, 4);
    }
};
template <>
struct FieldCodec<Rect> {
    static nlohmann::json Encode(Rect r) { return {r.x, r.y, r.width, r.height}; }
    static std::string Decode(const nlohmann::json& j, Rect& out) {
        return detail::DecodeFloats(j, &out.x, 4);
    }
};

template <class T>
struct FieldCodec<std::vector<T>, std::enable_if_t<HasFieldCodec<T>>> {
    static nlohmann::json Encode(const std::vector<T>& v) {
        nlohmann::json out = nlohmann::json::array();
        for (const T& item : v) out.push_back(FieldCodec<T>::Encode(item));
        return out;
    }
    static std::string Decode(const nlohmann::json& j, std::vector<T>& out) {
        if (!j.is_array()) return "expected a list";
        std::vector<T> items(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            std::string error = FieldCodec<T>::Decode(j[i], items[i]);
            if (!error.empty()) return fmt::format("item {}: {}", i, error);
        }
        out = std::move(items);
        return {};
    }
    static void Remap(std::vector<T>& v, const CloneMap& map) requires HasRemap<T> {
        for (T& item : v) FieldCodec<T>::Remap(item, map);
    }
};

// References to objects and components: their object's path, or null.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static nlohmann::json Encode(const Ref<T>& ref) {
        T* target = ref.get();
        if (!target) return nullptr;
        if constexpr (std::is_base_of_v<GameObject, T>)
            return ObjectPath(*target);
        else
            return ObjectPath(target->gameObject());
    }
    static std::string Decode(const nlohmann::json& j, Ref<T>& out) {
        if (j.is_null()) {
            out.Reset();
            return {};
        }
        if (!j.is_string()) return "expected an object path or null";
        GameObject* object = ResolveObjectPath(j.get<std::string>());
        if (!object) return fmt::format("no object at '{}'", j.get<std::string>());
        if constexpr (std::is_base_of_v<GameObject, T>) {
            out = Ref<T>(object);
        } else {
            T* component = object->GetComponent<T>();
            if (!component) return fmt::format("'{}' has no such component", j.get<std::string>());
            out = Ref<T>(component);
        }
        return {};
    }
    static void Remap(Ref<T>& ref, const CloneMap& map) {
        T* target = ref.get();
        if (!target) return;
        auto it = map.find(target);
        if (it != map.end()) ref = Ref<T>(static_cast<T*>(it->second));
    }
};

}  // namespace lintas
