// The album shot; see screen_shot.h.
#include "media/screen_shot.h"

#include <fmt/format.h>

#include "media/shot_names.h"
#include "platform/core/log.h"
#include "platform/device/user_folders.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/overlay_textures.h"
#include "platform/render/screen_capture.h"

namespace lintas {
namespace {

// Takes a picture of the game and saves it as a JPEG in the album folder. A press requests the
// capture and switches the two canvas layers; the callback switches them back, shows the shot and
// starts Saving, which encodes and writes on the worker. Once the file exists, its path goes to
// the console text and the prefs, and the shared count goes up.
constexpr int kJpegQuality = 92;

// One count for all ScreenShot objects, starting at 0 in each run. GalleryAndroid keeps the value
// it last saw, so a higher one tells it of a new shot.
int& SavedCount() {
    static int count = 0;
    return count;
}

std::string EncodeJpeg(const Bitmap& shot) {
    const std::vector<uint8_t> bytes = EncodeImage(shot, ImageFormat::kJpeg, kJpegQuality);
    return {bytes.begin(), bytes.end()};
}

}  // namespace

std::filesystem::path ScreenShot::AlbumFolder() {
    return UserFolders::Get(UserFolder::Pictures) / kAlbumName;
}

int ScreenShot::savedCount() {
    return SavedCount();
}

void ScreenShot::OnEnable() {
    listening_ = true;
}

void ScreenShot::OnDisable() {
    listening_ = false;
}

void ScreenShot::OnSaveScreenshotPress() {
    // The capture comes at the end of the frame, after the two layers below have changed.
    Ref<ScreenShot> self(this);
    ScreenCapture::CaptureScreenshotAsTexture([self](std::shared_ptr<Texture2D> shot) {
        if (ScreenShot* s = self.get(); s && s->listening_) s->ScreenshotTaken(std::move(shot));
    });
    if (hideGUI)
        if (CanvasGroup* g = ui.get()) g->SetAlpha(0.f);
    if (CanvasGroup* t = template_.get()) t->SetAlpha(1.f);
}

void ScreenShot::ScreenshotTaken(std::shared_ptr<Texture2D> shot) {
    // The layers are restored before the null check, so a failed capture also brings the interface
    // back.
    if (CanvasGroup* g = ui.get()) g->SetAlpha(1.f);
    if (CanvasGroup* t = template_.get()) t->SetAlpha(0.f);
    if (!shot) {
        Append("\nScreenshot not taken: no frame could be read");
        return;
    }
    // The sprite below is built from the texture's id and size, so this member keeps a share in
    // the texture itself.
    shown_ = shot;
    if (Image* image = screenshot.get()) {
        const UiTexture whole{OverlayTextureId(*shot), shot->width(), shot->height(), false,
                              shot->name()};
        image->SetSprite(UiSprite::Whole(whole, {0.5f, 0.5f}));
        image->SetColor(Color::white());
    }
    StartCoroutine("Saving", Saving(shot->image(), AlbumShotName(kAlbumFileName, LocalNow())));
}

// Both parameters are taken by value because the coroutine lives on after the call that started
// it.
Routine ScreenShot::Saving(Bitmap shot, std::string name) {
    if (!worker_) worker_ = std::make_unique<MediaWorker>();
    const std::filesystem::path folder = AlbumFolder();
    Result<std::filesystem::path> saving =
        worker_->Run([folder, name, shot = std::move(shot)]() -> std::filesystem::path {
            std::error_code error;
            std::filesystem::create_directories(folder, error);
            // An empty path stands for failure; the check after the wait relies on it.
            if (error) return {};
            return WriteNewFile(folder, name, EncodeJpeg(shot));
        });
    WaitUntil savingReady = UntilReady(saving);
    co_await savingReady;
    const std::filesystem::path path = saving.Take();
    if (path.empty()) {
        Log::Warning(fmt::format("Album shot {} could not be written in {}", name, folder.string()));
        Append("\nScreenshot not saved in " + folder.string());
        co_return;
    }
    // If the component was disabled during the write, the file stays on disk but is not announced,
    // remembered or counted.
    if (!listening_) co_return;
    ScreenshotSaved(path.string());
    ImageSaved(path.string());
}

void ScreenShot::ScreenshotSaved(std::string path) {
    Append("\nScreenshot saving to " + path);
    PlayerPrefs::SetString("Gallery", path);
    ++SavedCount();
}

void ScreenShot::ImageSaved(std::string path) {
    Append("\n" + std::string(texture ? texture->name() : "") + " finished saving to " + path);
}

void ScreenShot::Append(const std::string& line) {
    if (Text* t = console.get()) t->SetText(t->text() + line);
}

}  // namespace lintas
