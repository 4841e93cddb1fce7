// PicturePicker: the garage's own picture picker. A panel with a grid of the pictures (PNG and
// JPEG) and sub-folders of a folder, starting at the player's Pictures folder; a folder cell
// opens that folder, "up" goes to the parent. Thumbnails are decoded on a worker and fill in
// as they come, a few a frame, and the cells themselves are made within a small time budget
// each frame, so a folder of hundreds of pictures opens without a stall. Choosing a picture
// decodes it on the worker as a livery; when it is ready `onPicked` runs and texture() and
// path() hold it. A picture that cannot be used says so on the panel and changes nothing.
// Depends on core, ui (RawImage, Button, Text, GridLayoutGroup), render (textures), device
// (user folders) and picture_decoder.h.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "menu/picture_decoder.h"
#include "platform/core/object.h"
#include "platform/render/texture.h"
#include "platform/scene/event_binding.h"

namespace lintas {

class RawImage;
class RectTransform;
class Text;

class PicturePicker : public Component {
public:
    Ref<RectTransform> grid;  // the scroll view's content, with a GridLayoutGroup
    Ref<Text> folderText;
    Ref<Text> statusText;
    EventBinding onPicked;

    static constexpr int kThumbnailSide = 128;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Shows the panel on the last folder browsed, or the Pictures folder the first time.
    void Open();
    void Close();
    void Browse(std::string folder);
    void BrowsePictures();
    void BrowseUp();
    // The cell at `index` in the grid's order: folders first, then pictures, by name.
    void Choose(int index);

    [[nodiscard]] const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }
    [[nodiscard]] int entryCount() const { return static_cast<int>(entries_.size()); }
    [[nodiscard]] int cellCount() const { return static_cast<int>(cells_.size()); }
    [[nodiscard]] int thumbnailCount() const { return thumbnails_; }
    [[nodiscard]] bool working();

private:
    struct Entry {
        std::filesystem::path path;
        bool folder = false;
    };
    struct Cell {
        Ref<GameObject> object;
        Ref<RawImage> picture;
        std::shared_ptr<Texture2D> thumbnail;
    };

    void ClearCells();
    void MakeCells(double budgetMs);
    void TakeThumbnails();
    void TakeChosen(PictureDecoder::Result& result);
    void SetStatus(const std::string& text);

    std::unique_ptr<PictureDecoder> decoder_;
    std::filesystem::path folder_;
    std::vector<Entry> entries_;
    std::vector<Cell> cells_;
    std::vector<PictureDecoder::Result> waiting_;  // thumbnails that came before their cell
    int batch_ = 0;
    int thumbnails_ = 0;
    int chosen_ = -1;  // the entry being decoded as a livery
    std::shared_ptr<Texture2D> texture_;
    std::string path_;
};

}  // namespace lintas
