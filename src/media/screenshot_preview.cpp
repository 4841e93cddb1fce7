// The album viewer; see screenshot_preview.h.
#include "media/screenshot_preview.h"

#include <fmt/format.h>

#include "media/playlist.h"
#include "media/screen_shot.h"
#include "platform/core/log.h"
#include "platform/device/application.h"
#include "platform/device/clipboard.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/overlay_textures.h"
#include "platform/ui/image.h"

namespace lintas {

// Keeps a list of album pictures and the index of the one on screen, and loads that picture
// without blocking the frame. Opening the panel and a change in the saved-shot count both rebuild
// the list, while paging only moves the index. These paths end in Show, which sets pathToFile and
// starts Showing. After decoding, Showing compares its own path with pathToFile, so a late result
// for another picture is dropped.
void ScreenshotPreview::OnEnable() {
    ListAlbum();
}

void ScreenshotPreview::Update() {
    if (albumSeen_ == ScreenShot::savedCount()) return;
    ListAlbum();
    // The new shot on screen.
    const std::string last = PlayerPrefs::GetString("Gallery");
    // ListAlbum keeps the index, not the picture, and directory order is unspecified, so the new
    // shot is looked up by its path. Show runs again only when that path sits at another index.
    for (size_t i = 0; i < files.size(); ++i)
        if (files[i] == last && static_cast<int>(i) != whichScreenShotIsShown) {
            whichScreenShotIsShown = static_cast<int>(i);
            Show();
        }
}

void ScreenshotPreview::ListAlbum() {
    albumSeen_ = ScreenShot::savedCount();
    files.clear();
    if (!PlayerPrefs::HasKey("Gallery")) return;
    const std::filesystem::path folder =
        std::filesystem::path(PlayerPrefs::GetString("Gallery")).parent_path();
    if (Text* t = dataPath.get()) t->SetText(folder.string());
    // The album's own pictures are JPEGs with the ".jpg" of the saver.
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().extension() == ".jpg") files.push_back(it->path().string());
    }
    // An index left beyond a shorter list falls back to 0: with index 5 and 3 files the first is
    // shown. An empty list must not reach Show, which indexes files without a check.
    if (whichScreenShotIsShown >= static_cast<int>(files.size())) whichScreenShotIsShown = 0;
    if (!files.empty()) Show();
}

void ScreenshotPreview::Show() {
    pathToFile = files[static_cast<size_t>(whichScreenShotIsShown)];
    if (Text* t = urlFile.get()) t->SetText(pathToFile);
    StartCoroutine("Showing", Showing(pathToFile));
}

Routine ScreenshotPreview::Showing(std::string path) {
    if (!worker_) worker_ = std::make_unique<MediaWorker>();
    Result<std::optional<Bitmap>> reading = worker_->Run([path] { return LoadImageFile(path); });
    WaitUntil readingReady = UntilReady(reading);
    co_await readingReady;
    std::optional<Bitmap> picture = reading.Take();
    if (path != pathToFile) co_return;  // paged on since
    Image* image = canvas ? canvas->GetComponent<Image>() : nullptr;
    if (!picture || !image) co_return;  // a missing or broken file shows nothing (logged)
    // Held in a member rather than a local, so the texture outlives this coroutine while the
    // sprite made from its id is on screen.
    shown_ = std::make_shared<Texture2D>(std::move(*picture), FileStem(path));
    shown_->SetFilterMode(FilterMode::kBilinear);
    const UiTexture whole{OverlayTextureId(*shown_), shown_->width(), shown_->height(), false,
                          shown_->name()};
    image->SetSprite(UiSprite::Whole(whole, {0.5f, 0.5f}));
    image->SetColor(Color::white());
}

void ScreenshotPreview::NextPicture() {
    if (files.empty()) return;
    whichScreenShotIsShown = NextIndex(whichScreenShotIsShown, static_cast<int>(files.size()));
    Show();
}

void ScreenshotPreview::PreviousPicture() {
    if (files.empty()) return;
    whichScreenShotIsShown = PreviousIndex(whichScreenShotIsShown, static_cast<int>(files.size()));
    Show();
}

void ScreenshotPreview::TombolShare() {
    StartCoroutine("Share");
}

void ScreenshotPreview::TombolShareWA() {
    StartCoroutine("ShareWA");
}

void ScreenshotPreview::TombolShareIG() {
    StartCoroutine("ShareIG");
}

Routine ScreenshotPreview::Share() {
    co_await EndOfFrame{};
    // Still empty when no picture has been shown yet.
    if (pathToFile.empty()) co_return;
    // Copied before the open is tried, so the path is handed over even if OpenFile fails.
    Clipboard::SetText(pathToFile);
    if (Application::OpenFile(pathToFile)) Log::Info("Shared " + pathToFile);
}

// The messaging and photo apps these two share to ("com.whatsapp", "com.instagram.android")
// are phone apps that a desktop never has, so they share nothing.
Routine ScreenshotPreview::ShareWA() {
    co_await EndOfFrame{};
    Log::Info("WhatsApp is not on this device: nothing shared");
}

Routine ScreenshotPreview::ShareIG() {
    co_await EndOfFrame{};
    Log::Info("Instagram is not on this device: nothing shared");
}

}  // namespace lintas
