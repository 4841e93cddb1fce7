// Application info from the build's definitions, and the one door links go out through.
#include "platform/device/application.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <SDL.h>
#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/device/url_check.h"

namespace lintas {
namespace {

// Reports the app's identity from build macros and SDL, and passes links and files to a single
// shared backend created on first use. OpenURL and OpenFile each check their input before the
// backend sees it, and both log a warning and return false on refusal or failure.
std::unique_ptr<UrlBackend>& CurrentBackend() {
    static std::unique_ptr<UrlBackend> backend = std::make_unique<SdlUrlBackend>();
    return backend;
}

}  // namespace

std::string Application::productName() {
    return "Lintas";
}

std::string Application::version() {
    return LINTAS_PRODUCT_VERSION;
}

std::string Application::companyName() {
    return LINTAS_COMPANY_NAME;
}

std::string Application::identifier() {
    return LINTAS_APP_IDENTIFIER;
}

std::string Application::platform() {
    return SDL_GetPlatform();
}

bool Application::OpenURL(std::string_view url) {
    const UrlVerdict verdict = CheckUrl(url);
    if (verdict != UrlVerdict::Accepted) {
        Log::Warning(fmt::format("Link not opened: {} (\"{}\")", DescribeUrlVerdict(verdict), url));
        return false;
    }
    if (!urlBackend().Open(std::string(url))) {
        Log::Warning(fmt::format("Link could not be opened: {} ({})", url, SDL_GetError()));
        return false;
    }
    return true;
}

namespace {

// Everything but unreserved characters and '/' is percent-encoded, so no name can change
// what the link means.
std::string FileLink(const std::string& path) {
    std::string link = "file://";
    // The unsigned type matters: std::isalnum is undefined for negative values other than EOF.
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            link += static_cast<char>(c);
        } else {
            link += fmt::format("%{:02X}", c);
        }
    }
    return link;
}

}  // namespace

bool Application::OpenFile(const std::string& path) {
    std::error_code error;
    const bool plain = std::none_of(path.begin(), path.end(),
                                    [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    // The empty test must precede front(). Passing an error code makes a failed file query return
    // false instead of throwing.
    if (path.empty() || path.front() != '/' || !plain ||
        !std::filesystem::is_regular_file(path, error)) {
        Log::Warning(fmt::format("File not opened: not an existing file of the player's (\"{}\")",
                                 path));
        return false;
    }
    const std::string link = FileLink(path);
    if (!urlBackend().Open(link)) {
        Log::Warning(fmt::format("File could not be opened: {} ({})", path, SDL_GetError()));
        return false;
    }
    return true;
}

std::unique_ptr<UrlBackend> Application::SetUrlBackend(std::unique_ptr<UrlBackend> backend) {
    std::unique_ptr<UrlBackend> previous = std::move(CurrentBackend());
    // The move above leaves the slot null; it is refilled here before returning, so urlBackend()
    // can dereference it unchecked.
    CurrentBackend() = backend ? std::move(backend) : std::make_unique<SdlUrlBackend>();
    return previous;
}

UrlBackend& Application::urlBackend() {
    // After SetUrlBackend the replaced backend belongs to the caller, so a reference taken earlier
    // dangles once the returned pointer is dropped.
    return *CurrentBackend();
}

}  // namespace lintas
