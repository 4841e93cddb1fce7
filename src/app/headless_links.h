// LoggedLinks: where links go in a headless run — into the log ("Link: <url>") instead of a
// browser, so a script sees which link a button opened (the console's log op) and a server
// never starts one. Depends on the device module's link backend and the core log.
#pragma once

#include <string>

#include "platform/device/url_backend.h"

namespace lintas {

class LoggedLinks final : public UrlBackend {
public:
    bool Open(const std::string& url) override;
};

}  // namespace lintas
