// The video player's operations; see video_manager.h.
#include "media/video_manager.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"

namespace lintas {
namespace {

// Drives one VideoPlayer from the texts on the panel: FilePath is the file to play and FileDir the
// folder to list, so both are read back as state. Next, previous and the end of a video stop the
// player, step through songs, write the new path to the panel and start PlayMP3, which plays what
// the panel says one frame later. A failed file also moves on through NextSong, with failedInARow_
// counting the failures so that a folder of unplayable files comes to an end.
std::string TextOf(const Ref<Text>& text) {
    const Text* t = text.get();
    return t ? t->text() : std::string();
}

}  // namespace

void VideoManager::Awake() {
    videoPlayer = gameObject().GetComponent<VideoPlayer>();
    if (VideoPlayer* vp = videoPlayer.get()) vp->audioOutput = audioSource;
}

void VideoManager::Start() {
    if (VideoPlayer* vp = videoPlayer.get()) {
        vp->AddEndReached([this](VideoPlayer& player) { EndReached(&player); });
        vp->AddErrorReceived([this](VideoPlayer&, const std::string& why) { Failed(why); });
    }
    if (PlayerPrefs::HasKey("FolderVideo") && FileDir)
        FileDir->SetText(PlayerPrefs::GetString("FolderVideo"));
    // This only puts the last path on the panel; nothing starts playing here.
    if (PlayerPrefs::HasKey("LastVideo")) setSongPath_Change(PlayerPrefs::GetString("LastVideo"));
}

void VideoManager::Update() {
    if (AudioSource* source = audioSource.get(); source && volumeSlider)
        source->volume = volumeSlider->value();
}

void VideoManager::setSongPath_Change(std::string PathIN) {
    // The name is taken first because the next line moves PathIN away.
    if (FileName) FileName->SetText(FileStem(PathIN));
    if (FilePath) FilePath->SetText(std::move(PathIN));
}

std::string VideoManager::getTargetDir() const {
    const std::optional<std::filesystem::path> folder = ResolveFolder(TextOf(FileDir));
    if (!folder) Log::Info("test");
    return folder ? folder->string() : std::string();
}

void VideoManager::LoadSongList(std::string dirIN) {
    // Cleared before listing, so a folder that cannot be read leaves an empty list, not the
    // previous one.
    songs.clear();
    std::optional<std::vector<FileEntry>> files = ListFolderFiles(dirIN, ".mp4");
    if (!files) {
        Log::Info("test");
        return;
    }
    songs = std::move(*files);
    if (songs.empty()) Log::Info("\nno songs found in dir: " + dirIN);
}

void VideoManager::LoadSongs() {
    const std::string folder = getTargetDir();
    if (folder.empty()) {
        songs.clear();
        Log::Warning("Test");
        return;
    }
    LoadSongList(folder);
    if (const FileEntry* song = getCurrentSong()) setSongPath_Change(song->path);
}

const FileEntry* VideoManager::getCurrentSong() const {
    return EntryAt(songs, currentSong_index);
}

const FileEntry* VideoManager::getNextSong() {
    return StepThrough(songs, currentSong_index, true, [this] { LoadSongs(); });
}

const FileEntry* VideoManager::getPreSong() {
    return StepThrough(songs, currentSong_index, false, [this] { LoadSongs(); });
}

void VideoManager::PlayVideo() {
    // targetFile is brought up to date only here; NextSong and PreSong change the panel's texts
    // alone, so the two can differ until the next PlayVideo.
    if (FilePath && FilePath->text() != targetFile) {
        targetFile = FilePath->text();
        if (FileName) FileName->SetText(FileStem(targetFile));
    }
    // A start by hand begins a new run of failures, so earlier ones do not make Failed give up
    // sooner.
    failedInARow_ = 0;
    StartCoroutine("PlayMP3", PlayMP3(targetFile));
    PlayerPrefs::SetString("FolderVideo", TextOf(FileDir));
    ShowSpectrum(true);
}

Routine VideoManager::PlayMP3(std::string url) {
    (void)url;  // the player plays the path on screen, which the caller has just set
    co_await NextFrame{};
    VideoPlayer* vp = videoPlayer.get();
    if (!vp) co_return;
    // Read after the wait, so a path changed during that frame is the one played and remembered.
    vp->SetUrl(TextOf(FilePath));
    vp->Play();
    PlayerPrefs::SetString("FolderVideo", TextOf(FileDir));
    PlayerPrefs::SetString("LastVideo", TextOf(FilePath));
    ShowSpectrum(true);
    SetStatus("");
}

void VideoManager::PauseVideo() {
    if (VideoPlayer* vp = videoPlayer.get(); vp && vp->isPlaying()) vp->Pause();
}

void VideoManager::StopVideo() {
    // Drops a PlayMP3 still waiting for its frame, which would otherwise start the video after the
    // stop.
    StopCoroutine("PlayMP3");
    if (VideoPlayer* vp = videoPlayer.get()) vp->Stop();
    ShowSpectrum(false);
}

void VideoManager::PlayPause() {
    VideoPlayer* vp = videoPlayer.get();
    if (!vp) return;
    if (vp->isPlaying()) {
        vp->Pause();
        return;
    }
    // A player that already has a url resumes with it; the panel's path is used only when none was
    // set.
    if (vp->url.empty()) vp->SetUrl(TextOf(FilePath));
    vp->Play();
}

void VideoManager::NextSong() {
    StopVideo();
    const FileEntry* song = getNextSong();
    if (!song) return;
    const std::string path = song->path;
    setSongPath_Change(path);
    StartCoroutine("PlayMP3", PlayMP3(path));
    ShowSpectrum(true);
}

void VideoManager::PreSong() {
    StopVideo();
    failedInARow_ = 0;
    const FileEntry* song = getPreSong();
    if (!song) return;
    const std::string path = song->path;
    setSongPath_Change(path);
    StartCoroutine("PlayMP3", PlayMP3(path));
    ShowSpectrum(true);
}

void VideoManager::EndReached(VideoPlayer* vp) {
    (void)vp;
    // A video that reached its end breaks the run of failures.
    failedInARow_ = 0;
    NextSong();
}

void VideoManager::Failed(const std::string& why) {
    ShowSpectrum(false);
    // With three songs the first two failures in a row skip on and the third stops. An empty list
    // stops at the first failure. Stopping sets the count back to 0, so a later try starts afresh.
    ++failedInARow_;
    const std::string name = FileStem(TextOf(FilePath));
    // Move on, unless every file of the folder has failed one after another.
    if (failedInARow_ >= static_cast<int>(songs.size())) {
        SetStatus(songs.size() > 1 ? "Tidak ada video yang bisa diputar di folder ini"
                                   : "Tidak bisa diputar: " + name);
        failedInARow_ = 0;
        return;
    }
    SetStatus("Tidak bisa diputar: " + name);
    Log::Info(fmt::format("Video: skipping {} ({})", name, why));
    NextSong();
}

void VideoManager::SetStatus(const std::string& text) {
    if (Text* t = status.get()) t->SetText(text);
}

void VideoManager::ShowSpectrum(bool shown) {
    if (GameObject* s = simpleSpectrum.get()) s->SetActive(shown);
}

std::vector<std::string> VideoManager::songPaths() const {
    std::vector<std::string> paths;
    for (const FileEntry& song : songs) paths.push_back(song.path);
    return paths;
}

}  // namespace lintas
