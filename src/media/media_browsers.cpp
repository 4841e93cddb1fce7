// See media_browsers.h.
#include "media/media_browsers.h"

#include "media/folder_browser.h"
#include "platform/device/user_folders.h"

namespace lintas {
namespace {

// Prepares the FolderBrowser on the same object when BrowserMP3 or BrowserVideo starts. Both Start
// methods go through one shared helper and differ only in their filter and in the folder that
// leads the quick links.
const std::vector<std::string> kExcluded = {".lnk", ".tmp", ".zip", ".rar", ".exe"};

// `first` leads the list and is then skipped in the fixed one, so no folder is offered twice:
// Videos gives Movies, Music, Pictures.
std::vector<BrowserQuickLink> QuickLinks(UserFolder first, const char* firstName) {
    std::vector<BrowserQuickLink> links = {{firstName, UserFolders::Get(first).string()}};
    const std::pair<UserFolder, const char*> all[] = {
        {UserFolder::Music, "Music"}, {UserFolder::Videos, "Movies"},
        {UserFolder::Pictures, "Pictures"}};
    for (const auto& [folder, name] : all)
        if (folder != first) links.push_back({name, UserFolders::Get(folder).string()});
    return links;
}

// An object without a FolderBrowser is left as it is. Filters and links are replaced, not added
// to.
void SetUp(FolderBrowser* browser, BrowserFilter filter, std::vector<BrowserQuickLink> links) {
    if (!browser) return;
    browser->filters = {std::move(filter)};
    browser->filterIndex = 0;  // the player's own filter first
    browser->excludedExtensions = kExcluded;
    browser->quickLinks = std::move(links);
}

}  // namespace

void BrowserMP3::Start() {
    SetUp(gameObject().GetComponent<FolderBrowser>(), {"Music", {".mp3"}},
          QuickLinks(UserFolder::Music, "Music"));
}

void BrowserVideo::Start() {
    SetUp(gameObject().GetComponent<FolderBrowser>(),
          {"Video", {".avi", ".mp4", ".mpg", ".mpeg", ".wmv"}},
          QuickLinks(UserFolder::Videos, "Movies"));
}

}  // namespace lintas
