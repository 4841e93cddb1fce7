// BrowserMP3 and BrowserVideo: each sets up the FolderBrowser on its object once, before the
// first frame: the player's filter (the all-files filter comes with it), the extensions never
// listed, and the quick link to the player's own folder (with the two other media folders
// beside it). Depends on folder_browser.h and the device's user folders.
#pragma once

#include "platform/core/object.h"

namespace lintas {

class BrowserMP3 : public Component {
public:
    void Start() override;
};

class BrowserVideo : public Component {
public:
    void Start() override;
};

}  // namespace lintas
