// See playlist.h.
#include "media/playlist.h"

#include <algorithm>
#include <cctype>

namespace lintas {

// Turns a folder text into a list of files and moves an index through it. ResolveFolder yields the
// folder, ListFolderFiles reads its entries, and StepThrough combines the wrapping index steps
// with EntryAt's bounds check, reloading an empty list through the caller's callback.
std::optional<std::filesystem::path> ResolveFolder(const std::string& text) {
    std::error_code error;
    if (!text.empty() && std::filesystem::is_directory(text, error)) return text;
    const std::string prefixed = "file://" + text;
    if (std::filesystem::is_directory(prefixed, error)) return prefixed;
    return std::nullopt;
}

std::string LowerExtension(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

std::optional<std::vector<FileEntry>> ListFolderFiles(const std::filesystem::path& folder,
                                                      std::string_view extension) {
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error) return std::nullopt;
    std::vector<FileEntry> files;
    for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
        if (error) return std::nullopt;
        // A separate error code, so an entry whose kind cannot be read is skipped without ending
        // the listing.
        std::error_code kindError;
        if (!it->is_regular_file(kindError)) continue;
        const std::filesystem::path& path = it->path();
        if (LowerExtension(path) != extension) continue;
        files.push_back({path.string(), path.extension().string()});
    }
    return files;
}

std::string FileStem(std::string_view path) {
    return std::filesystem::path(path).stem().string();
}

// With 3 entries, 0 gives 1, and both 2 and an out-of-range 7 give 0.
int NextIndex(int index, int count) {
    if (count <= 0) return 0;
    return index + 1 >= count || index + 1 < 0 ? 0 : index + 1;
}

// With 3 entries, 2 gives 1, and both 0 and an out-of-range 9 give 2.
int PreviousIndex(int index, int count) {
    if (count <= 0) return 0;
    return index - 1 < 0 || index - 1 >= count ? count - 1 : index - 1;
}

const FileEntry* EntryAt(const std::vector<FileEntry>& files, int index) {
    if (index < 0 || index >= static_cast<int>(files.size())) return nullptr;
    return &files[static_cast<size_t>(index)];
}

const FileEntry* StepThrough(std::vector<FileEntry>& files, int& index, bool forward,
                             const std::function<void()>& reload) {
    if (files.empty()) {
        reload();
        // Set rather than stepped, so a fresh list begins with its first file and not its second.
        index = 0;
    } else {
        const int count = static_cast<int>(files.size());
        index = forward ? NextIndex(index, count) : PreviousIndex(index, count);
    }
    return EntryAt(files, index);
}

}  // namespace lintas
