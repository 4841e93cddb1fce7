// The link was accepted by the safety check before it got here.
#include "app/headless_links.h"

#include "platform/core/log.h"

namespace lintas {

bool LoggedLinks::Open(const std::string& url) {
    Log::Info("Link: " + url);
    return true;
}

}  // namespace lintas
