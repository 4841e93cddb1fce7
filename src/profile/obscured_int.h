// ObscuredInt: a 32-bit integer that never sits in memory as its plain value, so a memory
// scanner looking for the balance finds nothing to edit. Each assignment draws a new key.
// It converts implicitly to and from std::int32_t; arithmetic happens on the plain value.
// Depends on nothing but the standard library.
#pragma once

#include <bit>
#include <cstdint>

namespace lintas {

class ObscuredInt {
public:
    ObscuredInt() : ObscuredInt(0) {}
    ObscuredInt(std::int32_t value) { Store(value); }  // NOLINT: implicit by design
    ObscuredInt(const ObscuredInt& other) : ObscuredInt(other.value()) {}
    ObscuredInt& operator=(const ObscuredInt& other) {
        Store(other.value());
        return *this;
    }
    ObscuredInt& operator=(std::int32_t value) {
        Store(value);
        return *this;
    }

    operator std::int32_t() const { return value(); }  // NOLINT: implicit by design

    [[nodiscard]] std::int32_t value() const {
        return static_cast<std::int32_t>(std::rotr(hidden_, kTurn) ^ key_);
    }

private:
    static constexpr int kTurn = 13;

    // Weyl sequence: cheap and never repeats a key within 2^32 draws; main thread only.
    static std::uint32_t NextKey() {
        static std::uint32_t state =
            0x9E3779B9u ^ static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&state));
        state += 0x9E3779B9u;
        return state ^ (state >> 16) ^ 0x5BD1E995u;
    }

    void Store(std::int32_t value) {
        key_ = NextKey();
        hidden_ = std::rotl(static_cast<std::uint32_t>(value) ^ key_, kTurn);
    }

    std::uint32_t key_ = 0;
    std::uint32_t hidden_ = 0;
};

}  // namespace lintas
