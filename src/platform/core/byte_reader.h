// Plain values read from the bytes of one of our own binary files. Every read is checked
// against what is left, so a cut or garbled file fails cleanly instead of reading past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace lintas {

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    explicit ByteReader(std::span<const char> bytes)
        : bytes_(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) {}

    template <typename T>
    bool Get(T& value) {
        return GetBytes(&value, sizeof(T));
    }
    // `count` values, refused before anything is allocated when fewer bytes are left.
    template <typename T>
    bool GetAll(std::vector<T>& values, size_t count) {
        if (count > remaining() / sizeof(T)) return false;
        values.resize(count);
        return GetBytes(values.data(), count * sizeof(T));
    }
    bool GetBytes(void* out, size_t size) {
        if (size > remaining()) return false;
        if (size == 0) return true;  // an empty part: its destination may hold no storage at all
        std::memcpy(out, bytes_.data() + offset_, size);
        offset_ += size;
        return true;
    }
    size_t remaining() const { return bytes_.size() - offset_; }

private:
    std::span<const uint8_t> bytes_;
    size_t offset_ = 0;
};

}  // namespace lintas
