// Application: what the game knows about itself (product name, version, company, package
// identifier, platform) from the build, and opening links. Every link passes CheckUrl first;
// a refused one is logged and goes nowhere. Links go to SDL's handler unless a run installs
// another backend (headless runs and tests install a RecordingUrlBackend).
// Depends on url_check.h, url_backend.h and the core log.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/device/url_backend.h"

namespace lintas {

class Application {
public:
    Application() = delete;

    [[nodiscard]] static std::string productName();
    [[nodiscard]] static std::string version();
    [[nodiscard]] static std::string companyName();
    [[nodiscard]] static std::string identifier();
    // SDL's platform name ("Linux", "Android", ...).
    [[nodiscard]] static std::string platform();

    // True when the link was accepted and handed on.
    static bool OpenURL(std::string_view url);
    // Opens an existing file of the player's with the desktop's default application, as a
    // percent-encoded file:// link through the same backend (no shell). Refused, logged: a
    // relative path, a missing or non-regular file, control characters in the name.
    static bool OpenFile(const std::string& path);

    // Replaces the link backend; returns the one in use before. Null puts SDL's back.
    static std::unique_ptr<UrlBackend> SetUrlBackend(std::unique_ptr<UrlBackend> backend);
    [[nodiscard]] static UrlBackend& urlBackend();
};

}  // namespace lintas
