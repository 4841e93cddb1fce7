// Application info from the build's definitions, and the one door links go out through.
#include "platform/device/application.h"

#include <SDL.h>
#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/device/url_check.h"

namespace lintas {
namespace {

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

std::unique_ptr<UrlBackend> Application::SetUrlBackend(std::unique_ptr<UrlBackend> backend) {
    std::unique_ptr<UrlBackend> previous = std::move(CurrentBackend());
    CurrentBackend() = backend ? std::move(backend) : std::make_unique<SdlUrlBackend>();
    return previous;
}

UrlBackend& Application::urlBackend() {
    return *CurrentBackend();
}

}  // namespace lintas
