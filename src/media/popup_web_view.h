// PopupWebView: opens a web page over the game. On the desktop the player's own browser is
// the web view: the page opens there through the game's one checked door for links (https
// only, no shell); the size asked for is the browser's to choose. Depends on the device's
// Application.
#pragma once

#include <string>

namespace lintas {

class PopupWebView {
public:
    PopupWebView() = delete;

    static void FullWebView(std::string url);
    static void CustomWebView(std::string url, bool isFull, int width, int height);
};

}  // namespace lintas
