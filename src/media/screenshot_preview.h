// ScreenshotPreview: the album viewer. It lists the JPEGs of the album (the folder of the last
// saved album shot, "Gallery") each time its panel opens, shows one at a time (decoded on a
// worker) and pages through them. Share opens the picture on screen with the desktop's
// default application (a checked file link, no shell) and puts its path on the clipboard;
// the two messaging-app shares do nothing when their app is absent, which on the desktop it
// always is. A shot saved while it is open is listed and shown at once. Depends on the playback worker, render images, the UI and device services.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/media/media_worker.h"
#include "platform/render/texture.h"
#include "platform/ui/text.h"

namespace lintas {

class ScreenshotPreview : public Component {
public:
    Ref<GameObject> canvas;  // carries the Image the picture is shown on
    std::vector<std::string> files;
    int whichScreenShotIsShown = 0;
    Ref<Text> dataPath;
    Ref<Text> urlFile;
    std::string pathToFile;

    void OnEnable() override;
    void Update() override;

    void NextPicture();
    void PreviousPicture();
    void TombolShare();
    void TombolShareWA();
    void TombolShareIG();
    Routine Share();
    Routine ShareWA();
    Routine ShareIG();

private:
    void ListAlbum();
    void Show();
    Routine Showing(std::string path);

    std::unique_ptr<MediaWorker> worker_;
    std::shared_ptr<Texture2D> shown_;
    int albumSeen_ = 0;  // ScreenShot::savedCount() when last listed
};

}  // namespace lintas
