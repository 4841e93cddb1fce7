// Versioned handles to scene objects and components. Every live Object owns a slot in one
// process-wide table; destroying it bumps the slot's generation, so a Ref<T> held anywhere
// reads as empty from then on instead of dangling. Depends on nothing but the standard
// library; the Object classes themselves are in component.h and object.h.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace lintas {

class Object;

// Slot storage behind Ref<T>. Game code never uses it directly.
class HandleTable {
public:
    struct Id {
        std::uint32_t slot = 0;  // 0 is never issued: a default Id is empty
        std::uint32_t generation = 0;
    };

    static Id Acquire(Object* object);
    static void Release(Id id);
    static Object* Resolve(Id id) {
        auto& t = Entries();
        if (id.slot == 0 || id.slot >= t.size()) return nullptr;
        const Entry& e = t[id.slot];
        return e.generation == id.generation ? e.object : nullptr;
    }

private:
    struct Entry {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static std::vector<Entry>& Entries();
    static std::vector<std::uint32_t>& FreeSlots();
};

// The slot of a live object (component.cpp).
HandleTable::Id HandleOf(const Object* object);

// A weak, checked reference to an Object (GameObject, Component or a subclass). Converts
// implicitly up the class tree; down-conversion goes through As<U>(), which reads empty when
// the target is not a U.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target)
        : id_(target ? HandleOf(static_cast<const Object*>(target)) : HandleTable::Id{}) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : id_(other.id()) {}

    [[nodiscard]] T* get() const { return static_cast<T*>(HandleTable::Resolve(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void Reset() { id_ = {}; }

    // Empty when the target is gone or not a U.
    template <class U>
    [[nodiscard]] Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    HandleTable::Id id() const { return id_; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    HandleTable::Id id_;
};

}  // namespace lintas
