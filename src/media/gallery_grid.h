// GalleryAndroid: the grid of every picture in the player's Pictures folder (and the folders
// below it, the album among them). The pictures are found and decoded into thumbnails on a
// worker; each frame the grid takes the thumbnails that are ready, a few at a time within a
// small time budget, as copies of the `Kuda` item under `contentHolder`. `jumlahGambar` says
// how many were found. The grid fills when its panel first opens and again when the folder
// has changed since, or an album shot has been saved. Unreadable pictures are logged and left out.
// Depends on the playback worker, render images and textures, the UI and user folders.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/media/media_worker.h"
#include "platform/render/texture.h"
#include "platform/ui/text.h"

namespace lintas {

class GalleryAndroid : public Component {
public:
    static constexpr int kThumbnailSide = 128;
    static constexpr int kMostPictures = 10000;

    Ref<GameObject> contentHolder;
    Ref<Text> jumlahGambar;
    Ref<GameObject> Kuda;

    void OnEnable() override;
    void Update() override;
    Routine SetImage();

    // The pictures (".png", ".jpg", ".jpeg" in any case) in `folder` and a few levels below,
    // sorted by path, at most kMostPictures. For the worker.
    [[nodiscard]] static std::vector<std::string> CollectPicturePaths(
        const std::filesystem::path& folder);

    [[nodiscard]] int thumbnailCount() const;
    [[nodiscard]] bool filling() const { return filling_; }

private:
    void ClearGrid();
    void AddThumbnail(const std::shared_ptr<Texture2D>& picture);

    std::unique_ptr<MediaWorker> worker_;
    std::map<std::string, std::shared_ptr<Texture2D>> thumbnails_;  // by path, kept for refills
    std::vector<std::string> shownPaths_;
    bool filling_ = false;
    int albumSeen_ = 0;  // ScreenShot::savedCount() when last filled
};

}  // namespace lintas
