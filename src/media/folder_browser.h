// FolderBrowser: the media panels' own folder browser. It shows one folder at a time as a
// page of rows (subfolders first, then the files the current filter lets through, each sorted
// by name), climbs to the parent, jumps to quick links (the player's Music, Videos and
// Pictures folders) and reaches any folder the player may read. Choosing a folder writes it
// into `target` (the player's folder text) and asks `receiver` to rebuild its list; tapping a
// file also hands its path to `receiver`'s setSongPath_Change. Folders are listed on a worker,
// so a folder of many thousand files never holds up a frame.
// Depends on the playback worker, the UI's Text and core calls by name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/media/media_worker.h"
#include "platform/ui/text.h"

namespace lintas {

struct BrowserFilter {
    std::string name;
    std::vector<std::string> extensions;  // lower case, with the dot
};

struct BrowserQuickLink {
    std::string name;
    std::string path;
};

class FolderBrowser : public Component {
public:
    Ref<Text> folderText;       // the folder shown
    Ref<Text> pageText;         // "page / pages" and the filter's name
    Ref<GameObject> rows;       // children are the row buttons, each with a Text below it
    Ref<Text> target;           // receives the chosen folder
    Ref<GameObject> receiver;   // gets LoadSongs and setSongPath_Change by name

    // Set up once by BrowserMP3 or BrowserVideo before the first frame.
    std::vector<BrowserFilter> filters;  // the all-files filter is added after these
    std::vector<std::string> excludedExtensions;
    std::vector<BrowserQuickLink> quickLinks;
    int filterIndex = 0;

    void Update() override;

    void Open(std::string folder);
    void Up();
    void PressRow(int row);
    void NextPage();
    void PreviousPage();
    void QuickLink(int index);
    void NextFilter();
    void ChooseFolder();

    [[nodiscard]] const std::string& folder() const { return folder_; }
    // Names on the current page, for the console.
    [[nodiscard]] std::vector<std::string> pageNames() const;
    [[nodiscard]] int entryCount() const { return static_cast<int>(entries_.size()); }
    // Whether the folder shown has finished listing.
    [[nodiscard]] bool listed() const { return !listing_; }

    struct Entry {
        std::string name;
        bool folder = false;
    };
    // Lists `folder` with the filter's extensions (empty: every file) minus the excluded ones;
    // nothing when it cannot be read. For the worker.
    static std::optional<std::vector<Entry>> List(const std::string& folder,
                                                  const std::vector<std::string>& extensions,
                                                  const std::vector<std::string>& excluded);

private:
    Routine Listing(std::string folder);
    void ShowPage();
    [[nodiscard]] int rowCount() const;
    [[nodiscard]] int pageCount() const;
    [[nodiscard]] std::vector<std::string> FilterExtensions() const;
    [[nodiscard]] std::string StartFolder() const;
    MediaWorker& worker();

    std::unique_ptr<MediaWorker> worker_;
    std::string folder_;
    std::vector<Entry> entries_;
    int page_ = 0;
    bool opened_ = false;
    bool listing_ = false;
    int listRequest_ = 0;
};

}  // namespace lintas
