// Listing and paging folders; see folder_browser.h.
#include "media/folder_browser.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "media/playlist.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace lintas {
namespace fs = std::filesystem;

namespace {

// Moves to another folder (row, parent, quick link) and filter changes go through Open, which
// starts a Listing routine; that runs the static List on the worker and waits for it across
// frames. When the result arrives, the routine replaces the folder and its entries, returns to the
// first page and has ShowPage fill the row objects. Until then the previous entries stay in place,
// and a newer request number makes an older listing drop its result. Turning a page only redraws
// from the entries already held.
bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

Text* RowLabel(Transform& row) {
    return row.gameObject().GetComponentInChildren<Text>(true);
}

}  // namespace

// Created on first use, then shared by later listings.
MediaWorker& FolderBrowser::worker() {
    if (!worker_) worker_ = std::make_unique<MediaWorker>();
    return *worker_;
}

std::optional<std::vector<FolderBrowser::Entry>> FolderBrowser::List(
    const std::string& folder, const std::vector<std::string>& extensions,
    const std::vector<std::string>& excluded) {
    // The error-code overloads report a folder that cannot be opened as an empty result instead of
    // throwing.
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return std::nullopt;
    std::vector<Entry> entries;
    // An error part-way through ends the loop but keeps the entries read so far.
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error) break;
        const std::string name = it->path().filename().string();
        if (name.starts_with('.')) continue;  // hidden, as file managers do
        std::error_code kindError;
        // A separate error code keeps one unreadable entry from ending the listing; when its kind
        // cannot be told, it is handled as a file.
        if (it->is_directory(kindError)) {
            entries.push_back({name, true});
            continue;
        }
        const std::string extension = LowerExtension(it->path());
        // Tested before the filter, so excluded extensions stay hidden even when the filter's list
        // is empty and lets every other file through.
        if (Contains(excluded, extension)) continue;
        if (!extensions.empty() && !Contains(extensions, extension)) continue;
        entries.push_back({name, false});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // Folders come first, then names by character code, so "Zoo" sorts before "abc".
        return a.folder != b.folder ? a.folder : a.name < b.name;
    });
    return entries;
}

std::vector<std::string> FolderBrowser::FilterExtensions() const {
    if (filterIndex >= 0 && filterIndex < static_cast<int>(filters.size()))
        return filters[static_cast<size_t>(filterIndex)].extensions;
    return {};  // the all-files filter
}

std::string FolderBrowser::StartFolder() const {
    // The target's own text wins if it resolves to a folder, then the first quick link, then the
    // root.
    if (const Text* t = target.get())
        if (std::optional<fs::path> folder = ResolveFolder(t->text())) return folder->string();
    if (!quickLinks.empty()) return quickLinks.front().path;
    return "/";
}

void FolderBrowser::Update() {
    // After every Start, so the browser's set-up and the player's stored folder are in.
    if (opened_) return;
    opened_ = true;
    Open(StartFolder());
}

void FolderBrowser::Open(std::string folder) {
    if (folder.empty()) return;
    StartCoroutine("Listing", Listing(std::move(folder)));
}

Routine FolderBrowser::Listing(std::string folder) {
    const int request = ++listRequest_;
    listing_ = true;
    if (Text* t = pageText.get()) t->SetText("Membaca folder...");
    // The job holds its own copies of the folder and both extension lists, so changing the filter
    // meanwhile does not touch what the worker reads.
    auto listed = worker().Run(
        [folder, extensions = FilterExtensions(), excluded = excludedExtensions] {
            return List(folder, extensions, excluded);
        });
    WaitUntil listedReady = UntilReady(listed);
    co_await listedReady;
    // A newer request has taken over; `listing_` stays true because that one is still to finish.
    if (request != listRequest_) co_return;
    listing_ = false;
    std::optional<std::vector<Entry>> entries = listed.Take();
    // On failure the folder, entries and page are left alone, so the rows keep showing the
    // previous folder and Up still starts from it.
    if (!entries) {
        Log::Warning(fmt::format("Folder browser: {} cannot be read", folder));
        if (Text* t = pageText.get()) t->SetText("Folder tidak bisa dibuka");
        co_return;
    }
    folder_ = folder;
    entries_ = std::move(*entries);
    page_ = 0;
    if (Text* t = folderText.get()) t->SetText(folder_);
    ShowPage();
}

int FolderBrowser::rowCount() const {
    const GameObject* r = rows.get();
    return r ? r->transform().childCount() : 0;
}

int FolderBrowser::pageCount() const {
    // At least 1, so a missing or childless row holder does not divide by zero. The division
    // rounds up: 21 entries in 10 rows give (21 + 9) / 10 = 3 pages, and an empty folder still
    // counts as one.
    const int perPage = std::max(rowCount(), 1);
    return std::max(1, (static_cast<int>(entries_.size()) + perPage - 1) / perPage);
}

void FolderBrowser::ShowPage() {
    GameObject* r = rows.get();
    if (!r) return;
    const int perPage = rowCount();
    for (int i = 0; i < perPage; ++i) {
        Transform* row = r->transform().GetChild(i);
        // Pages and rows count from 0: with 10 rows, row 3 of page 2 shows entry 23.
        const size_t index = static_cast<size_t>(page_ * perPage + i);
        const bool used = index < entries_.size();
        row->gameObject().SetActive(used);
        if (!used) continue;
        if (Text* label = RowLabel(*row))
            label->SetText(entries_[index].folder ? "[" + entries_[index].name + "]"
                                                  : entries_[index].name);
    }
    const std::string filter = filterIndex < static_cast<int>(filters.size())
                                   ? filters[static_cast<size_t>(filterIndex)].name
                                   : "Semua file";
    if (Text* t = pageText.get())
        t->SetText(fmt::format("{} / {}  ·  {}  ·  {} isi", page_ + 1, pageCount(), filter,
                               entries_.size()));
}

std::vector<std::string> FolderBrowser::pageNames() const {
    std::vector<std::string> names;
    const int perPage = rowCount();
    for (int i = 0; i < perPage; ++i) {
        const size_t index = static_cast<size_t>(page_ * perPage + i);
        if (index < entries_.size()) names.push_back(entries_[index].name);
    }
    return names;
}

void FolderBrowser::Up() {
    const fs::path parent = fs::path(folder_).parent_path();
    // The parent of the root is the root itself, so the second test keeps Up from listing it
    // again.
    if (!parent.empty() && parent != fs::path(folder_)) Open(parent.string());
}

void FolderBrowser::PressRow(int row) {
    const int index = page_ * rowCount() + row;
    // The row can be valid while the entry is not, as on a last page that is only partly filled.
    if (row < 0 || row >= rowCount() || index < 0 || index >= static_cast<int>(entries_.size()))
        return;
    const Entry& entry = entries_[static_cast<size_t>(index)];
    const std::string path = (fs::path(folder_) / entry.name).string();
    if (entry.folder) {
        Open(path);
        return;
    }
    // LoadSongs is sent before the path, so the receiver is asked to rebuild its list for this
    // folder before it is told which file was tapped.
    ChooseFolder();
    if (GameObject* r = receiver.get()) r->SendMessage("setSongPath_Change", Arg(path));
}

void FolderBrowser::NextPage() {
    if (page_ + 1 >= pageCount()) return;
    ++page_;
    ShowPage();
}

void FolderBrowser::PreviousPage() {
    if (page_ == 0) return;
    --page_;
    ShowPage();
}

void FolderBrowser::QuickLink(int index) {
    if (index >= 0 && index < static_cast<int>(quickLinks.size()))
        Open(quickLinks[static_cast<size_t>(index)].path);
}

// With two named filters the index runs 0, 1, 2, 0, and the current folder is listed again under
// the new one.
void FolderBrowser::NextFilter() {
    // The named filters, then all files.
    filterIndex = (filterIndex + 1) % (static_cast<int>(filters.size()) + 1);
    if (!folder_.empty()) Open(folder_);
}

void FolderBrowser::ChooseFolder() {
    // Until a first listing succeeds there is no folder to hand over.
    if (folder_.empty()) return;
    if (Text* t = target.get()) t->SetText(folder_);
    if (GameObject* r = receiver.get()) r->SendMessage("LoadSongs");
}

}  // namespace lintas
