// Calls by name. Each component class declares once, in its module's Register...Types
// function, its fields and operations:
//
//   void RegisterWorldTypes(TypeRegistry& r) {
//       r.Register<WaypointMover>("WaypointMover")
//           .Field("movementSpeed", &WaypointMover::movementSpeed)
//           .Field("path", &WaypointMover::path)          // Ref<...>: an object path
//           .Operation("Suspend", &WaypointMover::Suspend)
//           .Operation("SetSpeed", &WaypointMover::SetSpeed)   // one int/float/bool/
//           .Routine("Glide", &WaypointMover::Glide);          // string/object argument
//   }
//
// Scene files, waypoints and the automation console then create classes, read and write
// fields as JSON and call operations by name. Registration is explicit (static initialisers
// vanish from static libraries). Depends on type_info.h, field_codec.h and object.h.
#pragma once

#include <fmt/format.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/object.h"
#include "platform/core/type_info.h"

namespace lintas {

namespace detail {

template <class A>
using Plain = std::remove_cvref_t<A>;

template <class A>
constexpr ArgKind ArgKindOf() {
    using P = Plain<A>;
    if constexpr (std::is_same_v<P, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_integral_v<P> || std::is_enum_v<P>)
        return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<P>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<P, std::string> || std::is_same_v<P, std::string_view>)
        return ArgKind::String;
    else
        return ArgKind::Object;
}

// The object argument as the pointer type an operation asks for.
template <class P>
P ObjectArgAs(Object* o) {
    using T = std::remove_pointer_t<P>;
    if (!o) return nullptr;
    if constexpr (std::is_same_v<T, Object>) {
        return o;
    } else if constexpr (std::is_same_v<T, GameObject>) {
        if (auto* go = dynamic_cast<GameObject*>(o)) return go;
        if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
        return nullptr;
    } else {
        if (auto* t = dynamic_cast<T*>(o)) return t;
        if (auto* go = dynamic_cast<GameObject*>(o)) return go->GetComponent<T>();
        if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject().GetComponent<T>();
        return nullptr;
    }
}

// Converts the argument to what the operation takes; sets error when it cannot.
template <class A>
Plain<A> ArgAs(const Arg& arg, std::string& error) {
    using P = Plain<A>;
    if constexpr (std::is_same_v<P, bool>) {
        if (auto* b = std::get_if<bool>(&arg)) return *b;
        error = "expected true or false";
        return false;
    } else if constexpr (std::is_integral_v<P> || std::is_enum_v<P>) {
        if (auto* i = std::get_if<int>(&arg)) return static_cast<P>(*i);
        if (auto* f = std::get_if<float>(&arg); f && *f == static_cast<float>(static_cast<int>(*f)))
            return static_cast<P>(static_cast<int>(*f));
        error = "expected a whole number";
        return P{};
    } else if constexpr (std::is_floating_point_v<P>) {
        if (auto* f = std::get_if<float>(&arg)) return static_cast<P>(*f);
        if (auto* i = std::get_if<int>(&arg)) return static_cast<P>(*i);
        error = "expected a number";
        return P{};
    } else if constexpr (std::is_same_v<P, std::string> || std::is_same_v<P, std::string_view>) {
        if (auto* s = std::get_if<std::string>(&arg)) return P(*s);
        error = "expected a text";
        return P{};
    } else if constexpr (std::is_pointer_v<P>) {
        if (auto* o = std::get_if<Object*>(&arg)) return ObjectArgAs<P>(*o);
        if (std::holds_alternative<std::monostate>(arg)) return nullptr;
        error = "expected an object";
        return nullptr;
    } else {
        static_assert(sizeof(P) == 0,
                      "operation argument must be int, float, bool, string or an object pointer");
    }
}

template <class R>
nlohmann::json ResultToJson(R&& value) {
    using P = Plain<R>;
    if constexpr (HasFieldCodec<P>)
        return FieldCodec<P>::Encode(value);
    else if constexpr (std::is_pointer_v<P> && std::is_base_of_v<Object, std::remove_pointer_t<P>>)
        return FieldCodec<Ref<std::remove_pointer_t<P>>>::Encode(
            Ref<std::remove_pointer_t<P>>(value));
    else
        return nullptr;
}

}  // namespace detail

class TypeRegistry;

// Fluent declaration of one class; see the example at the top.
template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(TypeInfo& info) : info_(info) {}

    // Inherits the base class's declarations (it must be registered too).
    template <class B>
    requires std::is_base_of_v<B, T> ClassBuilder& Base() {
        info_.base = &TypeOf<B>();
        return *this;
    }

    template <class F>
    ClassBuilder& Field(std::string_view name, F T::*member) {
        static_assert(HasFieldCodec<F>, "no FieldCodec for this field type: specialise one");
        FieldInfo f;
        f.name = name;
        f.typeName = typeid(F).name();
        f.get = [member](const Component& c) {
            return FieldCodec<F>::Encode(static_cast<const T&>(c).*member);
        };
        f.set = [member](Component& c, const nlohmann::json& j) {
            return FieldCodec<F>::Decode(j, static_cast<T&>(c).*member);
        };
        f.copy = [member](const Component& from, Component& to, const CloneMap& map) {
            F& value = static_cast<T&>(to).*member;
            value = static_cast<const T&>(from).*member;
            if constexpr (HasRemap<F>) FieldCodec<F>::Remap(value, map);
        };
        Add(std::move(f));
        return *this;
    }

    // A field reached through a getter and a setter (not copied by clones unless `copied`).
    template <class F, class S>
    ClassBuilder& Property(std::string_view name, F (T::*getter)() const, void (T::*setter)(S),
                           bool copied = true) {
        using V = detail::Plain<F>;
        static_assert(HasFieldCodec<V>, "no FieldCodec for this property type: specialise one");
        FieldInfo f;
        f.name = name;
        f.typeName = typeid(V).name();
        f.get = [getter](const Component& c) {
            return FieldCodec<V>::Encode((static_cast<const T&>(c).*getter)());
        };
        f.set = [setter](Component& c, const nlohmann::json& j) {
            V value{};
            std::string error = FieldCodec<V>::Decode(j, value);
            if (error.empty()) (static_cast<T&>(c).*setter)(value);
            return error;
        };
        if (copied)
            f.copy = [getter, setter](const Component& from, Component& to, const CloneMap&) {
                (static_cast<T&>(to).*setter)((static_cast<const T&>(from).*getter)());
            };
        Add(std::move(f));
        return *this;
    }

    template <class R>
    ClassBuilder& Operation(std::string_view name, R (T::*fn)()) {
        OperationInfo op;
        op.name = name;
        op.arg = ArgKind::None;
        op.call = [fn](Component& c, const Arg&, std::string&) -> nlohmann::json {
            if constexpr (std::is_void_v<R>) {
                (static_cast<T&>(c).*fn)();
                return nullptr;
            } else {
                return detail::ResultToJson((static_cast<T&>(c).*fn)());
            }
        };
        Add(std::move(op));
        return *this;
    }

    // A read-only operation (a query the console asks).
    template <class R>
    ClassBuilder& Operation(std::string_view name, R (T::*fn)() const) {
        OperationInfo op;
        op.name = name;
        op.arg = ArgKind::None;
        op.call = [fn](Component& c, const Arg&, std::string&) -> nlohmann::json {
            return detail::ResultToJson((static_cast<const T&>(c).*fn)());
        };
        Add(std::move(op));
        return *this;
    }

    template <class R, class A>
    ClassBuilder& Operation(std::string_view name, R (T::*fn)(A)) {
        OperationInfo op;
        op.name = name;
        op.arg = detail::ArgKindOf<A>();
        op.call = [fn](Component& c, const Arg& arg, std::string& error) -> nlohmann::json {
            auto value = detail::ArgAs<A>(arg, error);
            if (!error.empty()) return nullptr;
            if constexpr (std::is_void_v<R>) {
                (static_cast<T&>(c).*fn)(value);
                return nullptr;
            } else {
                return detail::ResultToJson((static_cast<T&>(c).*fn)(value));
            }
        };
        Add(std::move(op));
        return *this;
    }

    // A frame routine started by name (StartCoroutine(name), SendMessage, Invoke, console).
    ClassBuilder& Routine(std::string_view name, lintas::Routine (T::*fn)()) {
        OperationInfo op;
        op.name = name;
        op.makeRoutine = [fn](Component& c, const Arg&, std::string&) {
            return (static_cast<T&>(c).*fn)();
        };
        op.call = StartsRoutine(std::string(name));
        Add(std::move(op));
        return *this;
    }

    template <class A>
    ClassBuilder& Routine(std::string_view name, lintas::Routine (T::*fn)(A)) {
        OperationInfo op;
        op.name = name;
        op.arg = detail::ArgKindOf<A>();
        op.makeRoutine = [fn](Component& c, const Arg& arg, std::string& error) {
            auto value = detail::ArgAs<A>(arg, error);
            if (!error.empty()) return lintas::Routine{};
            return (static_cast<T&>(c).*fn)(value);
        };
        op.call = StartsRoutine(std::string(name));
        Add(std::move(op));
        return *this;
    }

private:
    void Add(FieldInfo f) {
        std::erase_if(info_.fields, [&](const FieldInfo& e) { return e.name == f.name; });
        info_.fields.push_back(std::move(f));
    }
    void Add(OperationInfo op) {
        std::erase_if(info_.operations, [&](const OperationInfo& e) { return e.name == op.name; });
        info_.operations.push_back(std::move(op));
    }
    // Calling a routine operation starts it on the component.
    static auto StartsRoutine(std::string name) {
        return [name](Component& c, const Arg& arg, std::string& error) -> nlohmann::json {
            const OperationInfo* self = c.type().FindOperation(name);
            lintas::Routine routine = self->makeRoutine(c, arg, error);
            if (error.empty()) c.StartCoroutine(name, std::move(routine));
            return nullptr;
        };
    }

    TypeInfo& info_;
};

class TypeRegistry {
public:
    // The registry the app, scene loader and console share.
    static TypeRegistry& Global();

    // Declares (or declares again, replacing) class T under `name`.
    template <class T>
    ClassBuilder<T> Register(std::string_view name) {
        static_assert(std::is_base_of_v<Component, T>, "only components are registered");
        TypeInfo& info = TypeOf<T>();
        if (info.registered && info.name != name) byName_.erase(info.name);
        info.name = name;
        info.registered = true;
        if constexpr (!std::is_same_v<T, Component>) {
            if (!info.base) info.base = &TypeOf<Component>();
        }
        byName_[info.name] = &info;
        return ClassBuilder<T>(info);
    }

    // Null (and a logged warning) when no class has that name.
    const TypeInfo* Find(std::string_view name) const;
    std::vector<const TypeInfo*> types() const;

    // Adds the class by name; null (logged) when unknown or not creatable.
    Component* AddComponent(GameObject& object, std::string_view className) const;

    // Field and operation access by name. Errors come back as text: the console shows them
    // and callers that do not care ignore them.
    static nlohmann::json GetField(const Component& c, std::string_view field, std::string& error);
    static std::string SetField(Component& c, std::string_view field, const nlohmann::json& value);
    static nlohmann::json Call(Component& c, std::string_view operation, const Arg& arg,
                               std::string& error);
    // A JSON argument (from the console or a scene file) as the kind the operation takes;
    // objects are given by path.
    static Arg ArgFromJson(const nlohmann::json& value, ArgKind kind, std::string& error);

private:
    std::map<std::string, TypeInfo*, std::less<>> byName_;
};

// Core's own classes: Component (the "enabled" property) and Transform.
void RegisterCoreTypes(TypeRegistry& registry);

}  // namespace lintas
