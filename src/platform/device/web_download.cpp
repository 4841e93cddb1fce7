// Download: the address checked here, the transfer in the libcurl module liblintas_web.so,
// opened at the first download (see game_module.h) so a start does not load libcurl.
#include "platform/device/web_download.h"

#include <dlfcn.h>

#include "platform/core/game_module.h"

namespace lintas {
namespace {

using WebModuleDownload = void (*)(const std::string* url, const DownloadLimits* limits,
                                   DownloadResult* out);

bool PlainHttpsAddress(const std::string& url) {
    if (url.rfind("https://", 0) != 0 || url.size() <= 8) return false;
    for (const unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return url[8] != '/';
}

// Looked up once a run; null when the module is missing.
WebModuleDownload ModuleDownload() {
    static const WebModuleDownload download = [] {
        void* handle = OpenGameModule("liblintas_web.so", LINTAS_WEB_MODULE);
        return handle ? reinterpret_cast<WebModuleDownload>(dlsym(handle, "lintas_web_download"))
                      : nullptr;
    }();
    return download;
}

}  // namespace

DownloadResult Download(const std::string& url, const DownloadLimits& limits) {
    DownloadResult result;
    if (!PlainHttpsAddress(url)) {
        result.error = "only https addresses are downloaded";
        return result;
    }
    if (WebModuleDownload download = ModuleDownload()) {
        download(&url, &limits, &result);
        return result;
    }
    result.error = "downloads are not installed (liblintas_web.so does not load)";
    return result;
}

}  // namespace lintas
