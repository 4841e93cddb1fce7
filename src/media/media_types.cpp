// See media_types.h.
#include "media/media_types.h"

#include "media/folder_browser.h"
#include "media/gallery_grid.h"
#include "media/media_browsers.h"
#include "media/mp3_manager.h"
#include "media/screen_shot.h"
#include "media/screenshot_preview.h"
#include "media/take_screenshot.h"
#include "media/video_manager.h"
#include "media/web_view.h"
#include "platform/core/registry.h"
#include "platform/scene/asset_field.h"

namespace lintas {
namespace {

// Ties the media components to the type registry, so that their fields, operations and routines
// can be reached by name. RegisterMediaTypes calls one helper per area, and each helper registers
// its types and chains the member entries onto the result of Register. The compiler checks the
// member pointers but not the strings beside them. Renaming a member in C++ therefore leaves its
// registered name as it was, while changing a string changes the name that scene files and the
// console have to use.
void RegisterMusic(TypeRegistry& registry) {
    using M = MP3Manager;
    // `songs` itself is not registered; songPaths offers its paths as plain strings instead. The
    // getters that return FileEntry pointers are left out too. PlayMP3 goes through Routine rather
    // than Operation because it returns a coroutine.
    registry.Register<MP3Manager>("MP3Manager")
        .Field("audioSource", &M::audioSource)
        .Field("volumeSlider", &M::volumeSlider)
        .Field("FileName", &M::FileName)
        .Field("FilePath", &M::FilePath)
        .Field("FileDir", &M::FileDir)
        .Field("simpleSpectrum", &M::simpleSpectrum)
        .Field("targetFile", &M::targetFile)
        .Field("currentSong_index", &M::currentSong_index)
        .Field("status", &M::status)
        .Field("spectrum", &M::spectrum)
        .Operation("Play", &M::Play)
        .Operation("Pause", &M::Pause)
        .Operation("Stop", &M::Stop)
        .Operation("NextSong", &M::NextSong)
        .Operation("PreSong", &M::PreSong)
        .Operation("setSongPath_Change", &M::setSongPath_Change)
        .Operation("LoadSongs", &M::LoadSongs)
        .Operation("LoadSongList", &M::LoadSongList)
        .Operation("songPaths", &M::songPaths)
        .Operation("advanceIn", &M::advanceIn)
        .Routine("PlayMP3", &M::PlayMP3);
    // No fields are needed here: the component finds its FolderBrowser on its own object in Start.
    registry.Register<BrowserMP3>("BrowserMP3");
}

void RegisterVideo(TypeRegistry& registry) {
    using V = VideoManager;
    // Many names are the same as for MP3Manager, PlayMP3 among them, so a member name identifies
    // something only together with its type name. A change to a shared name in one player does not
    // carry over to the other.
    registry.Register<VideoManager>("VideoManager")
        .Field("audioSource", &V::audioSource)
        .Field("FileName", &V::FileName)
        .Field("FilePath", &V::FilePath)
        .Field("FileDir", &V::FileDir)
        .Field("volumeSlider", &V::volumeSlider)
        .Field("videoPlayer", &V::videoPlayer)
        .Field("VideoScreen", &V::VideoScreen)
        .Field("simpleSpectrum", &V::simpleSpectrum)
        .Field("targetFile", &V::targetFile)
        .Field("currentSong_index", &V::currentSong_index)
        .Field("status", &V::status)
        .Operation("PlayVideo", &V::PlayVideo)
        .Operation("PauseVideo", &V::PauseVideo)
        .Operation("StopVideo", &V::StopVideo)
        .Operation("PlayPause", &V::PlayPause)
        .Operation("NextSong", &V::NextSong)
        .Operation("PreSong", &V::PreSong)
        .Operation("setSongPath_Change", &V::setSongPath_Change)
        .Operation("LoadSongs", &V::LoadSongs)
        .Operation("LoadSongList", &V::LoadSongList)
        .Operation("EndReached", &V::EndReached)
        .Operation("songPaths", &V::songPaths)
        .Routine("PlayMP3", &V::PlayMP3);
    registry.Register<BrowserVideo>("BrowserVideo");
}

void RegisterBrowser(TypeRegistry& registry) {
    using B = FolderBrowser;
    // `filters`, `excludedExtensions` and `quickLinks` have no entry here, since BrowserMP3 and
    // BrowserVideo fill them in code. `filterIndex` has one, but their Start sets it to 0, so a
    // value from a scene does not survive on an object that carries either of them.
    registry.Register<FolderBrowser>("FolderBrowser")
        .Field("folderText", &B::folderText)
        .Field("pageText", &B::pageText)
        .Field("rows", &B::rows)
        .Field("target", &B::target)
        .Field("receiver", &B::receiver)
        .Field("filterIndex", &B::filterIndex)
        .Operation("Open", &B::Open)
        .Operation("Up", &B::Up)
        .Operation("PressRow", &B::PressRow)
        .Operation("NextPage", &B::NextPage)
        .Operation("PreviousPage", &B::PreviousPage)
        .Operation("QuickLink", &B::QuickLink)
        .Operation("NextFilter", &B::NextFilter)
        .Operation("ChooseFolder", &B::ChooseFolder)
        .Operation("folder", &B::folder)
        .Operation("pageNames", &B::pageNames)
        .Operation("entryCount", &B::entryCount)
        .Operation("listed", &B::listed);
}

void RegisterShots(TypeRegistry& registry) {
    // The registered name is "template" while the member is `template_`, because `template` is a
    // C++ keyword and cannot name a member.
    registry.Register<ScreenShot>("ScreenShot")
        .Field("hideGUI", &ScreenShot::hideGUI)
        .Field("texture", &ScreenShot::texture)
        .Field("console", &ScreenShot::console)
        .Field("ui", &ScreenShot::ui)
        .Field("template", &ScreenShot::template_)
        .Field("screenshot", &ScreenShot::screenshot)
        .Operation("OnSaveScreenshotPress", &ScreenShot::OnSaveScreenshotPress);
    registry.Register<TakeScreenshot>("TakeScreenshot")
        .Field("blink", &TakeScreenshot::blink)
        .Operation("TakeAShot", &TakeScreenshot::TakeAShot)
        .Routine("CaptureIt", &TakeScreenshot::CaptureIt);
    registry.Register<FlashFade>("FlashFade").Field("duration", &FlashFade::duration);
    using P = ScreenshotPreview;
    // Sharing is registered in pairs: TombolShare, TombolShareWA and TombolShareIG as operations,
    // and Share, ShareWA and ShareIG as routines. A new sharing target in the same style needs
    // both entries.
    registry.Register<ScreenshotPreview>("ScreenshotPreview")
        .Field("canvas", &P::canvas)
        .Field("files", &P::files)
        .Field("whichScreenShotIsShown", &P::whichScreenShotIsShown)
        .Field("dataPath", &P::dataPath)
        .Field("urlFile", &P::urlFile)
        .Field("pathToFile", &P::pathToFile)
        .Operation("NextPicture", &P::NextPicture)
        .Operation("PreviousPicture", &P::PreviousPicture)
        .Operation("TombolShare", &P::TombolShare)
        .Operation("TombolShareWA", &P::TombolShareWA)
        .Operation("TombolShareIG", &P::TombolShareIG)
        .Routine("Share", &P::Share)
        .Routine("ShareWA", &P::ShareWA)
        .Routine("ShareIG", &P::ShareIG);
    // thumbnailCount and filling are const getters, registered so that the progress of a fill can
    // be read from outside while the worker, the thumbnail map and the flag stay private.
    registry.Register<GalleryAndroid>("GalleryAndroid")
        .Field("contentHolder", &GalleryAndroid::contentHolder)
        .Field("jumlahGambar", &GalleryAndroid::jumlahGambar)
        .Field("Kuda", &GalleryAndroid::Kuda)
        .Routine("SetImage", &GalleryAndroid::SetImage)
        .Operation("thumbnailCount", &GalleryAndroid::thumbnailCount)
        .Operation("filling", &GalleryAndroid::filling);
}

void RegisterWeb(TypeRegistry& registry) {
    // Loading is the only coroutine of this type and so the only member entered through Routine.
    registry.Register<WebView>("WebView")
        .Field("inputcurrent", &WebView::inputcurrent)
        .Field("url", &WebView::url)
        .Field("currenturl", &WebView::currenturl)
        .Field("vehicleMaterial", &WebView::vehicleMaterial)
        .Field("garage", &WebView::garage)
        .Field("addressField", &WebView::addressField)
        .Field("status", &WebView::status)
        .Operation("BrowseWeb", &WebView::BrowseWeb)
        .Operation("CurrentViewUrl", &WebView::CurrentViewUrl)
        .Operation("PasteAddress", &WebView::PasteAddress)
        .Operation("LoadAddress", &WebView::LoadAddress)
        .Routine("Loading", &WebView::Loading);
}

}  // namespace

// The helpers above have internal linkage, so this is the file's one entry point for other code. A
// new component needs a Register call in one of them, and a new helper has to be called here or
// its types stay unknown to the registry.
void RegisterMediaTypes(TypeRegistry& registry) {
    RegisterMusic(registry);
    RegisterVideo(registry);
    RegisterBrowser(registry);
    RegisterShots(registry);
    RegisterWeb(registry);
}

}  // namespace lintas
