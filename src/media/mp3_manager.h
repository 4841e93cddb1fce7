// MP3Manager: the menu's music player. It plays the MP3 files of one folder one after another
// (play, pause, stop, next, previous), keeps the volume on the slider, shows the spectrum
// while music plays and remembers the folder ("FolderMP3") and the last file ("LastMP3").
// Files are opened on a worker; the advance to the next file is a delayed call of NextSong
// after the file's length. Pausing cancels that advance, so a paused player stays on its
// file; a new play replaces the advance of the one before. A file that does not play is
// named on the panel and skipped; a folder where nothing plays stops the player.
// Depends on the playlist rules, the playback module (worker, spectrum), audio, UI and prefs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "media/playlist.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/media/media_worker.h"
#include "platform/media/band_analyzer.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace lintas {

class MP3Manager : public Component {
public:
    Ref<AudioSource> audioSource;
    Ref<Slider> volumeSlider;
    Ref<Text> FileName;
    Ref<Text> FilePath;
    Ref<Text> FileDir;
    Ref<GameObject> simpleSpectrum;
    std::string targetFile;
    std::vector<FileEntry> songs;
    int currentSong_index = 0;
    // What the panel says about files that do not play.
    Ref<Text> status;
    // Hears the playing file through a reader of its own.
    Ref<SpectrumAnalyzer> spectrum;

    void Start() override;
    void Update() override;

    void Play();
    void Pause();
    void Stop();
    void NextSong();
    void PreSong();
    void setSongPath_Change(std::string PathIN);

    void LoadSongs();
    void LoadSongList(std::string dirIN);
    [[nodiscard]] std::string getTargetDir() const;
    [[nodiscard]] const FileEntry* getCurrentSong() const;
    const FileEntry* getNextSong();
    const FileEntry* getPreSong();
    Routine PlayMP3(std::string url);

    // The playlist's paths, for the console.
    [[nodiscard]] std::vector<std::string> songPaths() const;
    // Seconds until the scheduled advance, or -1 when none is pending.
    [[nodiscard]] float advanceIn() const;

private:
    void StartPlaying(const std::string& path);
    void SongFailed(const std::string& path, const std::string& why);
    void SetStatus(const std::string& text);
    void ShowSpectrum(bool shown);
    MediaWorker& worker();

    std::unique_ptr<MediaWorker> worker_;
    int playRequest_ = 0;     // a newer play request drops the result of an older one
    int failedInARow_ = 0;
    double advanceAt_ = -1.0;  // game time of the scheduled advance
};

}  // namespace lintas
