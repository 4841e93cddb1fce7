// ScreenShot: the album shot. It captures the frame with the controls layer hidden (when
// hideGUI is set) and the decoration layer shown, puts the shot in the preview image, saves
// it as a JPEG in the "Lintas" album under the player's Pictures folder (encoded and written
// on a worker, never over another picture) and remembers its path ("Gallery"). The three
// notifications of a save (shot taken, shot saved, image saved) reach it only while enabled.
// Depends on the render module's capture and textures, the UI, prefs and the playback worker.
#pragma once

#include <memory>
#include <string>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/media/media_worker.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lintas {

class ScreenShot : public Component {
public:
    static constexpr const char* kAlbumFileName = "Lintas";
    static constexpr const char* kAlbumName = "Lintas";

    bool hideGUI = true;
    std::shared_ptr<Texture> texture;  // only its name, in the console's message
    Ref<Text> console;
    Ref<CanvasGroup> ui;
    Ref<CanvasGroup> template_;  // "template" in scene files
    Ref<Image> screenshot;

    void OnEnable() override;
    void OnDisable() override;

    void OnSaveScreenshotPress();

    // The save's notifications.
    void ScreenshotTaken(std::shared_ptr<Texture2D> shot);
    void ScreenshotSaved(std::string path);
    void ImageSaved(std::string path);

    // Where album shots go: the album under the player's Pictures folder.
    [[nodiscard]] static std::filesystem::path AlbumFolder();
    // Album shots saved in this run, so the viewer and the grid can look again after each.
    [[nodiscard]] static int savedCount();

private:
    Routine Saving(Bitmap shot, std::string name);
    void Append(const std::string& line);

    std::unique_ptr<MediaWorker> worker_;
    std::shared_ptr<Texture2D> shown_;  // kept alive while the preview shows it
    bool listening_ = false;
};

}  // namespace lintas
