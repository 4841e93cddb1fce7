// See popup_web_view.h.
#include "media/popup_web_view.h"

#include "platform/device/application.h"

namespace lintas {

// Passes through CustomWebView to Application::OpenURL; the full-screen flag and the size are
// accepted but have no effect.
void PopupWebView::FullWebView(std::string url) {
    CustomWebView(std::move(url), true, 0, 0);
}

void PopupWebView::CustomWebView(std::string url, bool isFull, int width, int height) {
    (void)isFull;
    (void)width;
    (void)height;
    Application::OpenURL(url);
}

}  // namespace lintas
