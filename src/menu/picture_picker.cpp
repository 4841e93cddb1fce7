// The garage's picture picker (see picture_picker.h).
#include "menu/picture_picker.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "menu/livery_picture.h"
#include "platform/core/log.h"
#include "platform/device/user_folders.h"
#include "platform/render/overlay_textures.h"
#include "platform/ui/button.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace lintas {
namespace {

namespace fs = std::filesystem;

// Thumbnails put into cells per frame: each is a small GPU upload at its first draw.
constexpr std::size_t kThumbnailsPerFrame = 24;
// Main-thread time for making cells each frame.
constexpr double kCellBudgetMs = 3.0;

// The plain colours of cells without a picture. Folders keep theirs; a picture cell turns white
// once its thumbnail arrives, so the image is not tinted.
const Color kPictureCell{0.22f, 0.24f, 0.28f, 1.f};
const Color kFolderCell{0.85f, 0.62f, 0.18f, 1.f};

// Goes by the extension alone, in any letter case: "Foto.JPG" gives ".jpg" and passes. Whether the
// content can be read is found out when it is decoded.
bool IsPictureName(const fs::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

bool Hidden(const fs::path& path) {
    const std::string name = path.filename().string();
    return name.empty() || name.front() == '.';
}

UiTexture UiTextureOf(const Texture2D& texture) {
    return UiTexture{OverlayTextureId(texture), texture.width(), texture.height(), false,
                     texture.name()};
}

// The steady clock never jumps when the system time is changed, so the cell budget holds.
double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

void PicturePicker::Awake() {
    // The grid grows downwards from the top of its viewport as rows are added.
    if (RectTransform* content = grid.get()) {
        content->SetAnchorMin({0.f, 1.f});
        content->SetAnchorMax({1.f, 1.f});
        content->SetPivot({0.5f, 1.f});
        content->SetAnchoredPosition({0.f, 0.f});
    }
}

void PicturePicker::OnDestroy() {
    // Joins the worker: queued jobs are dropped, but a decode already running is waited for.
    decoder_.reset();
}

// True while cells are unmade, the decoder has work or a choice is pending. Thumbnails in waiting_
// need no test of their own: they wait only for cells not yet made, which the first condition
// covers.
bool PicturePicker::working() {
    return static_cast<std::size_t>(cellCount()) < entries_.size() ||
           (decoder_ && decoder_->Busy()) || chosen_ >= 0;
}

// Reopening reads the last visited folder again; only the first opening starts at Pictures.
void PicturePicker::Open() {
    gameObject().SetActive(true);
    SetStatus("");
    if (folder_.empty())
        BrowsePictures();
    else
        Browse(folder_.string());
}

void PicturePicker::Close() {
    gameObject().SetActive(false);
}

void PicturePicker::BrowsePictures() {
    Browse(UserFolders::Get(UserFolder::Pictures).string());
}

void PicturePicker::BrowseUp() {
    // The parent of a root is the root itself, so "/" stops here.
    if (folder_.has_parent_path() && folder_.parent_path() != folder_)
        Browse(folder_.parent_path().string());
}

// A folder that cannot be read shows empty with a message; the picker stays usable.
void PicturePicker::Browse(std::string folder) {
    if (!decoder_) decoder_ = std::make_unique<PictureDecoder>();
    // Starting the batch first discards the old folder's results. Their numbers would otherwise
    // point into the new list: old picture 3 would land in new cell 3.
    batch_ = decoder_->StartBatch();
    chosen_ = -1;
    ClearCells();
    entries_.clear();
    folder_ = fs::path(folder).lexically_normal();
    if (folderText) folderText->SetText(folder_.string());

    // The error_code forms report failure without throwing. An error during the walk also ends the
    // loop and is handled below.
    std::error_code error;
    fs::directory_iterator it(folder_, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const fs::path& path = it->path();
        if (Hidden(path)) continue;
        // Separate from the walk's error: an entry whose type cannot be read is skipped, and the
        // scan goes on.
        std::error_code kind;
        if (it->is_directory(kind))
            entries_.push_back({path, true});
        else if (IsPictureName(path) && it->is_regular_file(kind))
            entries_.push_back({path, false});
    }
    if (error) {
        Log::Warning(fmt::format("Picture folder {} cannot be read: {}", folder_.string(),
                                 error.message()));
        SetStatus("Folder tidak bisa dibuka");
        entries_.clear();
        return;
    }
    // Folders first, then by name, with capitals before small letters: "Z.png" precedes "a.png".
    // The order must be final before jobs are posted, because an entry's position also numbers its
    // cell and its job.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.folder != b.folder) return a.folder;
        return a.path.filename() < b.path.filename();
    });
    // The job number counts folders too: after two folders, the first picture is posted as 2.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].folder)
            decoder_->Post(batch_, static_cast<int>(i), entries_[i].path.string(),
                           {kLiveryMaxSide, kThumbnailSide});
    if (entries_.empty()) SetStatus("Tidak ada gambar di folder ini");
}

void PicturePicker::Choose(int index) {
    if (index < 0 || index >= entryCount()) return;
    const Entry& entry = entries_[static_cast<std::size_t>(index)];
    if (entry.folder) {
        // Browse clears entries_, which entry refers into, so entry must not be used after this
        // call.
        Browse(entry.path.string());
        return;
    }
    chosen_ = index;
    SetStatus("Memuat " + entry.path.filename().string() + "...");
    // decoder_ exists here, since only Browse fills entries_ and it creates the decoder first.
    // Urgent puts the job ahead of the queued thumbnails, but a decode already running finishes
    // before it.
    decoder_->Post(batch_, index, entry.path.string(), kLiveryDecode, /*urgent=*/true);
}

void PicturePicker::Update() {
    // Cells come first, so that thumbnails collected in this frame can go straight into the cells
    // just made.
    MakeCells(kCellBudgetMs);
    TakeThumbnails();
}

// Waiting thumbnails go too, since their numbers belong to the folder being left.
void PicturePicker::ClearCells() {
    for (Cell& cell : cells_)
        if (GameObject* object = cell.object.get()) Object::Destroy(object);
    cells_.clear();
    waiting_.clear();
    thumbnails_ = 0;
}

// Cells are made in grid order, as many as the budget allows this frame; a thumbnail that
// arrived before its cell waits in the decoder's results.
void PicturePicker::MakeCells(double budgetMs) {
    if (!grid || cells_.size() >= entries_.size()) return;
    const auto start = std::chrono::steady_clock::now();
    Scene* scene = gameObject().scene();
    // The time is tested before each cell, so the last one may run past the budget. The remaining
    // cells follow in later frames.
    while (cells_.size() < entries_.size() && MillisecondsSince(start) < budgetMs) {
        const int index = static_cast<int>(cells_.size());
        const Entry& entry = entries_[static_cast<std::size_t>(index)];
        GameObject* object = GameObject::Create(entry.path.filename().string(), scene);
        object->SetLayer(gameObject().layer());
        object->transform().SetParent(&grid->transform(), false);
        object->AddComponent<RectTransform>();
        auto* picture = object->AddComponent<RawImage>();
        picture->SetColor(entry.folder ? kFolderCell : kPictureCell);
        auto* button = object->AddComponent<Button>();
        // The index is captured by value and stays right because entries_ is not reordered while
        // its cells exist.
        button->onClick.AddListener([this, index] { Choose(index); });

        GameObject* label = GameObject::Create("Label", scene);
        label->SetLayer(gameObject().layer());
        label->transform().SetParent(&object->transform(), false);
        auto* labelRect = label->AddComponent<RectTransform>();
        labelRect->SetAnchorMin({0.f, 0.f});
        labelRect->SetAnchorMax({1.f, 0.f});
        labelRect->SetPivot({0.5f, 0.f});
        labelRect->SetSizeDelta({0.f, 22.f});
        auto* text = label->AddComponent<Text>();
        text->SetText(entry.folder ? "[" + entry.path.filename().string() + "]"
                                   : entry.path.filename().string());
        text->fontSize = 14;
        text->wrap = false;
        text->alignment = TextAnchor::MiddleCenter;
        text->SetColor(Color::white());
        text->raycastTarget = false;
        // Growing cells_ is what moves the loop to the next entry, so every entry must add exactly
        // one cell.
        cells_.push_back({object, picture, nullptr});
    }
}

void PicturePicker::TakeThumbnails() {
    if (!decoder_) return;
    // waiting_ is emptied first because the loop below refills it. The limit covers fresh results
    // only: with 10 waiting, up to 34 are handled in one frame.
    std::vector<PictureDecoder::Result> results = std::exchange(waiting_, {});
    for (PictureDecoder::Result& fresh : decoder_->Collect(kThumbnailsPerFrame))
        results.push_back(std::move(fresh));
    for (PictureDecoder::Result& result : results) {
        if (result.index == chosen_) {
            TakeChosen(result);
            continue;
        }
        const auto index = static_cast<std::size_t>(result.index);
        if (index >= cells_.size()) {
            // Its cell is not made yet: a folder larger than one frame's cells.
            waiting_.push_back(std::move(result));
            continue;
        }
        Cell& cell = cells_[index];
        // A refused picture leaves its cell in the plain colour, still with its name.
        if (!result.picture || !cell.picture) continue;
        cell.thumbnail =
            std::make_shared<Texture2D>(std::move(*result.picture), "thumbnail " + result.path);
        cell.picture->SetTexture(UiTextureOf(*cell.thumbnail));
        cell.picture->SetColor(Color::white());
        ++thumbnails_;
    }
}

void PicturePicker::TakeChosen(PictureDecoder::Result& result) {
    // Cleared before the outcome is known, so a refused picture also ends the wait and the player
    // can choose again.
    chosen_ = -1;
    const std::string name = fs::path(result.path).filename().string();
    if (!result.picture) {
        SetStatus("Gambar tidak bisa dipakai: " + name);
        return;
    }
    // Texture and path are stored before onPicked fires, so its listeners find the new picture in
    // place. The picker is already closed by then.
    texture_ = LiveryTextureOf(std::move(*result.picture), result.path);
    path_ = result.path;
    SetStatus("");
    Close();
    onPicked.Invoke();
}

void PicturePicker::SetStatus(const std::string& text) {
    if (statusText) statusText->SetText(text);
}

}  // namespace lintas
