// The music player's operations; see mp3_manager.h.
#include "media/mp3_manager.h"

#include <fmt/format.h>

#include "platform/audio/mp3_stream.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/player_prefs.h"

namespace lintas {
namespace {

// Plays a folder's songs in a chain that keeps itself going. Play, NextSong and PreSong all pass
// through StartPlaying to the PlayMP3 coroutine, which opens the file on the worker, starts it and
// schedules NextSong for when it ends. A file that fails goes to SongFailed, which schedules the
// same NextSong after a short delay. `playRequest_` tells a current load from an outdated one,
// `failedInARow_` ends the chain when nothing plays, and `advanceAt_` must be changed together
// with the scheduled call it mirrors.
constexpr float kSkipDelay = 1.f;  // seconds a message about a bad file stays before the next

struct LoadedSong {
    std::shared_ptr<AudioClip> clip;
    std::unique_ptr<PcmStream> probe;  // the spectrum's own reader
    std::string why;                   // when there is no clip
};

// Runs on the worker, so it takes only a path and touches no component. The result holds either a
// clip or the reason there is none; a clip with zero samples counts as not playable.
LoadedSong LoadSong(const std::string& path) {
    LoadedSong song;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        song.why = "no such file";
        return song;
    }
    song.clip = AudioClip::LoadStreamedMp3(path);
    if (song.clip && song.clip->samples() == 0) song.clip.reset();
    if (!song.clip) song.why = "not MP3 audio";
    if (song.clip) song.probe = Mp3Stream::Open(path);
    return song;
}

std::string TextOf(const Ref<Text>& text) {
    const Text* t = text.get();
    return t ? t->text() : std::string();
}

}  // namespace

MediaWorker& MP3Manager::worker() {
    if (!worker_) worker_ = std::make_unique<MediaWorker>();
    return *worker_;
}

// The remembered folder has to be put into `FileDir` before LoadSongs, which reads the folder from
// that text.
void MP3Manager::Start() {
    if (FilePath) targetFile = FilePath->text();
    if (PlayerPrefs::HasKey("FolderMP3") && FileDir)
        FileDir->SetText(PlayerPrefs::GetString("FolderMP3"));
    if (PlayerPrefs::HasKey("LastMP3")) {
        const std::string last = PlayerPrefs::GetString("LastMP3");
        if (FilePath) FilePath->SetText(last);
        if (FileName) FileName->SetText(FileStem(last));
    }
    LoadSongs();
}

// The slider is copied on every update, so a volume set elsewhere lasts only until the next one.
void MP3Manager::Update() {
    if (AudioSource* source = audioSource.get(); source && volumeSlider)
        source->volume = volumeSlider->value();
}

void MP3Manager::setSongPath_Change(std::string PathIN) {
    if (FileName) FileName->SetText(FileStem(PathIN));
    if (FilePath) FilePath->SetText(std::move(PathIN));
}

std::string MP3Manager::getTargetDir() const {
    const std::optional<std::filesystem::path> folder = ResolveFolder(TextOf(FileDir));
    return folder ? folder->string() : std::string();
}

// The list is emptied first, so an unreadable folder leaves no songs of the previous one behind.
// Only a folder that was read but holds no MP3 is logged.
void MP3Manager::LoadSongList(std::string dirIN) {
    songs.clear();
    std::optional<std::vector<FileEntry>> files = ListFolderFiles(dirIN, ".mp3");
    if (!files) return;
    songs = std::move(*files);
    if (songs.empty()) Log::Info("no songs found in dir: " + dirIN);
}

// `currentSong_index` is kept across a reload. If it lies beyond the new list, getCurrentSong
// gives null and the panel texts stay as they were.
void MP3Manager::LoadSongs() {
    const std::string folder = getTargetDir();
    if (folder.empty()) {
        songs.clear();
        return;
    }
    LoadSongList(folder);
    if (const FileEntry* song = getCurrentSong()) setSongPath_Change(song->path);
}

const FileEntry* MP3Manager::getCurrentSong() const {
    return EntryAt(songs, currentSong_index);
}

// The returned pointer points into `songs` and is invalid once the list is loaded again.
const FileEntry* MP3Manager::getNextSong() {
    return StepThrough(songs, currentSong_index, true, [this] { LoadSongs(); });
}

const FileEntry* MP3Manager::getPreSong() {
    return StepThrough(songs, currentSong_index, false, [this] { LoadSongs(); });
}

// The panel's path text decides what plays, which is how a file set through setSongPath_Change
// reaches `targetFile`. Clearing the failure count gives a play by hand a full round through the
// folder.
void MP3Manager::Play() {
    if (FilePath && FilePath->text() != targetFile) {
        targetFile = FilePath->text();
        if (FileName) FileName->SetText(FileStem(targetFile));
    }
    failedInARow_ = 0;
    StartPlaying(targetFile);
}

void MP3Manager::StartPlaying(const std::string& path) {
    StartCoroutine("PlayMP3", PlayMP3(path));
    PlayerPrefs::SetString("FolderMP3", TextOf(FileDir));
    ShowSpectrum(true);
}

void MP3Manager::Pause() {
    if (AudioSource* source = audioSource.get()) source->Pause();
    ShowSpectrum(false);
    // Held: a paused player does not move on to the next file by itself.
    CancelInvoke("NextSong");
    advanceAt_ = -1.0;
}

void MP3Manager::Stop() {
    if (AudioSource* source = audioSource.get()) source->Stop();
    ShowSpectrum(false);
    // Without a name this drops all pending delayed calls of the component, not just NextSong.
    CancelInvoke();
    advanceAt_ = -1.0;
    ++playRequest_;  // a file still opening does not start after a stop
}

// `failedInARow_` is deliberately left alone here, because SongFailed moves on through this
// method. Resetting it, as Play and PreSong do, would make a folder of bad files cycle without
// end.
void MP3Manager::NextSong() {
    Stop();
    const FileEntry* song = getNextSong();
    if (!song) return;
    const std::string path = song->path;
    setSongPath_Change(path);
    StartPlaying(path);
}

void MP3Manager::PreSong() {
    Stop();
    failedInARow_ = 0;
    const FileEntry* song = getPreSong();
    if (!song) return;
    const std::string path = song->path;
    setSongPath_Change(path);
    StartPlaying(path);
}

Routine MP3Manager::PlayMP3(std::string url) {
    // If request 1 is still opening when NextSong is called, Stop raises the counter to 2 and the
    // new coroutine to 3. The first one then finds 1 != 3 and ends without touching the audio
    // source.
    const int request = ++playRequest_;
    Result<LoadedSong> loading = worker().Run([url] { return LoadSong(url); });
    WaitUntil loadingReady = UntilReady(loading);
    co_await loadingReady;
    if (request != playRequest_) co_return;  // stopped, or another file asked for since
    LoadedSong song = loading.Take();
    AudioSource* source = audioSource.get();
    if (!song.clip || !source) {
        SongFailed(url, song.clip ? "no audio source" : song.why);
        co_return;
    }
    failedInARow_ = 0;
    SetStatus("");
    source->clip = song.clip;
    source->loop = false;
    source->Play();
    if (SpectrumAnalyzer* analyzer = spectrum.get()) analyzer->Listen(std::move(song.probe));
    PlayerPrefs::SetString("FolderMP3", TextOf(FileDir));
    PlayerPrefs::SetString("LastMP3", TextOf(FilePath));
    const float length = song.clip->length();
    Log::Info(fmt::format("Audio clip length : {}", length));
    // Removes an advance left by an earlier file, which would otherwise cut this one short.
    CancelInvoke("NextSong");
    Invoke("NextSong", length);
    advanceAt_ = Time::timeAsDouble() + length;
}

void MP3Manager::SongFailed(const std::string& path, const std::string& why) {
    Log::Warning(fmt::format("Music: {} does not play: {}", path.empty() ? "(no file)" : path,
                             why));
    ShowSpectrum(false);
    // With three songs, the first and second failure in a row schedule the next file and the third
    // stops the player. With an empty list the first failure already stops it, since 1 >= 0.
    ++failedInARow_;
    CancelInvoke("NextSong");
    advanceAt_ = -1.0;
    // Move on, unless every file of the folder has failed one after another.
    if (failedInARow_ >= static_cast<int>(songs.size())) {
        SetStatus(songs.empty() ? "Tidak bisa diputar: " + FileStem(path)
                                : "Tidak ada MP3 yang bisa diputar di folder ini");
        failedInARow_ = 0;
        return;
    }
    SetStatus("Tidak bisa diputar: " + FileStem(path));
    Invoke("NextSong", kSkipDelay);
    advanceAt_ = Time::timeAsDouble() + kSkipDelay;
}

void MP3Manager::SetStatus(const std::string& text) {
    if (Text* t = status.get()) t->SetText(text);
}

void MP3Manager::ShowSpectrum(bool shown) {
    if (GameObject* s = simpleSpectrum.get()) s->SetActive(shown);
}

std::vector<std::string> MP3Manager::songPaths() const {
    std::vector<std::string> paths;
    for (const FileEntry& song : songs) paths.push_back(song.path);
    return paths;
}

// A 180 second file started at game time 50 sets `advanceAt_` to 230, so at time 60 this gives
// 170.
float MP3Manager::advanceIn() const {
    if (advanceAt_ < 0.0 || !IsInvoking("NextSong")) return -1.f;
    return static_cast<float>(advanceAt_ - Time::timeAsDouble());
}

}  // namespace lintas
