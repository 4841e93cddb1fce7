// WebDownload: one picture fetched from the web through libcurl, for liveries found online.
// The address and its body are untrusted: only https is spoken, also after a redirect (at
// most three), the body stops at 8 MiB in the write callback, the connection must come
// within 5 s, the whole download within 20 s, and a transfer slower than 1 KB/s for 10 s is
// dropped. A status other than 2xx is a failure. Blocking: run it on a worker.
// Depends on the standard library here, and on libcurl in the module that downloads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lintas {

struct DownloadLimits {
    std::size_t maxBytes = 8u << 20;
    long connectSeconds = 5;
    long totalSeconds = 20;
    long lowSpeedBytesPerSecond = 1024;
    long lowSpeedSeconds = 10;
    long maxRedirects = 3;
    // A certificate authority file to trust besides the system's (tests' own servers).
    std::string caFile;
};

struct DownloadResult {
    std::vector<std::uint8_t> body;
    std::string error;  // empty on success; else why, in one line
    long status = 0;    // the final HTTP status

    [[nodiscard]] bool ok() const { return error.empty(); }
};

// Refuses at once (without connecting) an address that is not https://host/...
[[nodiscard]] DownloadResult Download(const std::string& url, const DownloadLimits& limits = {});

}  // namespace lintas
