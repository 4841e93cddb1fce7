// Where an accepted link goes: the system's handler through SDL_OpenURL (no shell), or a
// recorder for headless runs and tests that keeps every link it was given.
// Depends on the standard library (SDL in the .cpp).
#pragma once

#include <string>
#include <vector>

namespace lintas {

class UrlBackend {
public:
    virtual ~UrlBackend() = default;
    // False when the system could not open it.
    virtual bool Open(const std::string& url) = 0;
};

class SdlUrlBackend final : public UrlBackend {
public:
    bool Open(const std::string& url) override;
};

class RecordingUrlBackend final : public UrlBackend {
public:
    bool Open(const std::string& url) override {
        opened_.push_back(url);
        return true;
    }
    [[nodiscard]] const std::vector<std::string>& opened() const { return opened_; }
    void Clear() { opened_.clear(); }

private:
    std::vector<std::string> opened_;
};

}  // namespace lintas
