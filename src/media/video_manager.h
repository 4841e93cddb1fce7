// VideoManager: the menu's video player. It plays the MP4 files of one folder on the panel's
// screen through the VideoPlayer on its object (play/pause, stop, next, previous, volume,
// spectrum), moves on to the next file at the end of each, and remembers the folder
// ("FolderVideo") and the last video ("LastVideo"). The playlist is built the first time next
// or previous finds it empty. A file that does not play is named on the panel and skipped; a
// folder where nothing plays stops the player.
// Depends on the playlist rules, the playback module's VideoPlayer, audio, UI and prefs.
#pragma once

#include <string>
#include <vector>

#include "media/playlist.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/media/video_player.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace lintas {

class VideoManager : public Component {
public:
    Ref<AudioSource> audioSource;
    Ref<Text> FileName;
    Ref<Text> FilePath;
    Ref<Text> FileDir;
    Ref<Slider> volumeSlider;
    Ref<VideoPlayer> videoPlayer;
    Ref<GameObject> VideoScreen;
    Ref<GameObject> simpleSpectrum;
    std::string targetFile;
    std::vector<FileEntry> songs;
    int currentSong_index = 0;
    Ref<Text> status;  // what the panel says about files that do not play

    void Awake() override;
    void Start() override;
    void Update() override;

    void PlayVideo();
    void PauseVideo();
    void StopVideo();
    void PlayPause();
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
    void EndReached(VideoPlayer* vp);

    [[nodiscard]] std::vector<std::string> songPaths() const;

private:
    void Failed(const std::string& why);
    void SetStatus(const std::string& text);
    void ShowSpectrum(bool shown);

    int failedInARow_ = 0;
};

}  // namespace lintas
