// The libcurl side of Download, built as the module liblintas_web.so and opened at the first
// download (see web_download.cpp): libcurl and what it pulls in are not loaded at launch.
#include "platform/device/web_download.h"

#include <curl/curl.h>

#include <fmt/format.h>

#include <memory>
#include <mutex>

namespace lintas {
namespace {

// Fetches one https address into memory and turns whatever happens into a DownloadResult. The
// exported function forwards to Fetch, which sets up a curl handle, runs the blocking transfer and
// then picks one error text. During the transfer curl hands each chunk to Write, which appends it
// to the result's body through a Sink. The Sink also carries back whether the size cap was hit,
// since curl itself reports only a write error then.
struct Sink {
    std::vector<std::uint8_t>* body;
    std::size_t maxBytes;
    bool overCap = false;
};

// Returning less than was given makes curl stop with a write error.
std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t bytes = size * count;
    // The chunk is taken whole or not at all: with a cap of 8388608 and 8388600 bytes held, 8 more
    // are appended and 9 are refused.
    if (sink->body->size() + bytes > sink->maxBytes) {
        sink->overCap = true;
        return 0;
    }
    sink->body->insert(sink->body->end(), data, data + bytes);
    return bytes;
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

DownloadResult Fetch(const std::string& url, const DownloadLimits& limits) {
    DownloadResult result;
    static std::once_flag global;
    // curl's global set-up must be finished before a handle is made; call_once makes other workers
    // wait for it.
    std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        result.error = "no download could be started";
        return result;
    }
    CURL* c = curl.get();
    Sink sink{&result.body, limits.maxBytes};
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    // Redirect targets have a protocol list of their own; without this line curl's default would
    // also follow one to plain http.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, limits.totalSeconds);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
    // This can refuse a body up front when the server announces its size; Write catches the ones
    // that come without a length.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    // Keeps curl from using signals for its timeouts, which do not mix with threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Lintas");
    if (!limits.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, limits.caFile.c_str());

    const CURLcode code = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.status);
    // overCap is tested first because the code is then a write error, which would otherwise end in
    // the general branch below.
    if (sink.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = fmt::format("larger than {} MiB", limits.maxBytes >> 20);
    } else if (code == CURLE_TOO_MANY_REDIRECTS) {
        result.error = fmt::format("more than {} redirects", limits.maxRedirects);
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
        result.error = "redirected away from https";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        result.error = "too slow or timed out";
    } else if (code != CURLE_OK) {
        result.error = errorText[0] ? errorText : curl_easy_strerror(code);
    } else if (result.status < 200 || result.status > 299) {
        result.error = fmt::format("the server answered {}", result.status);
    }
    // An error page, such as the body of a 404, has been collected by now, so a failure drops it.
    if (!result.ok()) result.body.clear();
    return result;
}

}  // namespace
}  // namespace lintas

extern "C" [[gnu::visibility("default")]] void lintas_web_download(
    const std::string* url, const lintas::DownloadLimits* limits, lintas::DownloadResult* out) {
    *out = lintas::Fetch(*url, *limits);
}
