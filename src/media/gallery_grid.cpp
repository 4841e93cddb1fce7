// The picture grid; see gallery_grid.h.
#include "media/gallery_grid.h"

#include <algorithm>
#include <chrono>
#include <deque>

#include <fmt/format.h>

#include "media/playlist.h"
#include "media/screen_shot.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/device/user_folders.h"
#include "platform/render/overlay_textures.h"
#include "platform/ui/raw_image.h"

namespace lintas {
namespace {

// Fills the picture grid in a routine spread over many frames. A worker collects the sorted paths
// and then decodes the pictures, while the routine takes the results in path order and makes
// textures and grid items from them under a count and a time budget. Textures are kept by path
// between fills, so a refill does not decode them again. Opening the panel starts a fill, and so
// does a changed count of saved screenshots once no fill is running.
constexpr int kFolderDepth = 3;
constexpr int kThumbnailsPerFrame = 12;
// Checked after each item, so a frame that finds a result ready takes at least one, however long
// it lasts.
constexpr double kFrameBudgetSeconds = 0.003;

bool IsPicture(const std::filesystem::path& path) {
    const std::string extension = LowerExtension(path);
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

// The picture is empty when its path already has an entry in `thumbnails_` or when the file could
// not be decoded.
struct Thumbnail {
    std::string path;
    std::optional<Bitmap> picture;
};

}  // namespace

// Runs on the worker, so it uses nothing but its argument. An error in the walk ends it and keeps
// the paths found so far.
std::vector<std::string> GalleryAndroid::CollectPicturePaths(const std::filesystem::path& folder) {
    std::vector<std::string> paths;
    std::error_code error;
    namespace fs = std::filesystem;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied,
                                        error);
    for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
        // Depth is 0 for the folder's own entries, so pictures up to three subfolders down are
        // found, and folders at that level are not entered.
        if (it.depth() >= kFolderDepth) it.disable_recursion_pending();
        std::error_code kindError;
        if (!it->is_regular_file(kindError) || !IsPicture(it->path())) continue;
        paths.push_back(it->path().string());
        // The cap applies in directory order, before the sort.
        if (static_cast<int>(paths.size()) >= kMostPictures) break;
    }
    // Directory order is unspecified; sorting fixes the grid's order and lets two passes be
    // compared as lists.
    std::sort(paths.begin(), paths.end());
    return paths;
}

void GalleryAndroid::OnEnable() {
    // Each opening looks again; a routine cut short by the panel closing starts over.
    StartCoroutine("SetImage", SetImage());
}

void GalleryAndroid::Update() {
    // A picture saved during a fill does not restart it: the counts still differ afterwards, and
    // the next Update starts another pass.
    if (!filling_ && albumSeen_ != ScreenShot::savedCount())
        StartCoroutine("SetImage", SetImage());
}

int GalleryAndroid::thumbnailCount() const {
    const GameObject* holder = contentHolder.get();
    return holder ? holder->transform().childCount() : 0;
}

void GalleryAndroid::ClearGrid() {
    // The child list is copied first, so the walk does not depend on it staying unchanged while
    // children are destroyed.
    if (GameObject* holder = contentHolder.get())
        for (Transform* child : std::vector(holder->transform().children()))
            Object::Destroy(&child->gameObject());
    shownPaths_.clear();
}

void GalleryAndroid::AddThumbnail(const std::shared_ptr<Texture2D>& picture) {
    GameObject* item = Kuda.get();
    GameObject* holder = contentHolder.get();
    if (!item || !holder) return;
    GameObject* copy = Object::Instantiate(*item, &holder->transform());
    copy->SetActive(true);
    auto* image = copy->GetComponentInChildren<RawImage>(true);
    if (!image) return;
    image->SetTexture(UiTexture{OverlayTextureId(*picture), picture->width(), picture->height(),
                                false, picture->name()});
    // The middle square of the picture, so no thumbnail is squashed.
    const float w = static_cast<float>(picture->width()), h = static_cast<float>(picture->height());
    // A 400 by 300 picture has side 300, giving u from 0.125 with width 0.75 and v from 0 with
    // height 1.
    const float side = std::min(w, h);
    image->uvRect = Rect((1.f - side / w) / 2.f, (1.f - side / h) / 2.f, side / w, side / h);
}

Routine GalleryAndroid::SetImage() {
    filling_ = true;
    // Noted before the folder is read, so a picture saved while paths are being collected still
    // brings another pass.
    albumSeen_ = ScreenShot::savedCount();
    if (!worker_) worker_ = std::make_unique<MediaWorker>();
    // A fill cut short can leave decodes queued, so they are cancelled before new work is added.
    worker_->CancelPending();
    const std::filesystem::path folder = UserFolders::Get(UserFolder::Pictures);
    Result<std::vector<std::string>> collecting =
        worker_->Run([folder] { return CollectPicturePaths(folder); });
    WaitUntil collectingReady = UntilReady(collecting);
    co_await collectingReady;
    const std::vector<std::string> paths = collecting.Take();
    const std::string message = fmt::format("{} images found", paths.size());
    Log::Info(message);
    if (Text* t = jumlahGambar.get()) t->SetText(message);
    // A fill cut short leaves `shownPaths_` shorter than the full list, so the test fails and the
    // grid is rebuilt.
    if (paths == shownPaths_) {
        filling_ = false;
        co_return;  // nothing new since the grid was filled
    }
    ClearGrid();

    std::deque<Result<Thumbnail>> pending;
    for (const std::string& path : paths) {
        if (thumbnails_.count(path)) {
            // A job with no decoding holds the known picture's place in the queue, which keeps the
            // grid in path order.
            pending.push_back(worker_->Run([path] { return Thumbnail{path, std::nullopt}; }));
            continue;
        }
        pending.push_back(worker_->Run([path] {
            return Thumbnail{path, LoadImageFile(path, {kMaxImageDimension, kThumbnailSide})};
        }));
    }
    while (!pending.empty()) {
        // Waits on the front result alone, so a slow decode holds back finished ones behind it
        // rather than letting them overtake.
        WaitUntil nextReady([&pending] { return pending.front().ready(); });
        co_await nextReady;
        const auto start = std::chrono::steady_clock::now();
        for (int taken = 0; taken < kThumbnailsPerFrame && !pending.empty() &&
                            pending.front().ready();
             ++taken) {
            Thumbnail thumbnail = pending.front().Take();
            pending.pop_front();
            // Recorded even when there is no picture, so an unreadable file does not make the next
            // comparison differ.
            shownPaths_.push_back(thumbnail.path);
            // The lookup adds an entry for a failed decode too, so later fills find the path known
            // and do not try it again.
            std::shared_ptr<Texture2D>& picture = thumbnails_[thumbnail.path];
            if (!picture && thumbnail.picture) {
                picture = std::make_shared<Texture2D>(std::move(*thumbnail.picture),
                                                      FileStem(thumbnail.path));
                picture->SetFilterMode(FilterMode::kBilinear);
            }
            if (picture) AddThumbnail(picture);  // an unreadable one was logged by the decoder
            const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
            if (spent.count() > kFrameBudgetSeconds) break;
        }
        // Gives up the frame, so the next batch starts with a fresh budget.
        if (!pending.empty()) co_await NextFrame{};
    }
    filling_ = false;
}

}  // namespace lintas
