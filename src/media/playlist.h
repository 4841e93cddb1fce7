// The players' shared playlist rules: the files of one folder with one extension, in the
// order the file system lists them, and the index steps that wrap at both ends.
// Depends on the standard library.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lintas {

// A file of the playlist: its full path (folder, separator, name) and its extension.
struct FileEntry {
    std::string path;
    std::string extension;
};

// The folder named by `text`, else "file://" + `text`, when either is an existing folder.
[[nodiscard]] std::optional<std::filesystem::path> ResolveFolder(const std::string& text);

// The files directly in `folder` whose extension in lower case is `extension` (".mp3"), in
// listing order; nothing when the folder cannot be read.
[[nodiscard]] std::optional<std::vector<FileEntry>> ListFolderFiles(
    const std::filesystem::path& folder, std::string_view extension);

// A path's file name without folder and extension.
[[nodiscard]] std::string FileStem(std::string_view path);
[[nodiscard]] std::string LowerExtension(const std::filesystem::path& path);

// One step forward or back through `count` entries, wrapping at both ends.
[[nodiscard]] int NextIndex(int index, int count);
[[nodiscard]] int PreviousIndex(int index, int count);

// The entry at `index`, or null outside the list.
[[nodiscard]] const FileEntry* EntryAt(const std::vector<FileEntry>& files, int index);
// A player's step to its next (`forward`) or previous file. An empty list is filled by
// `reload` first and starts at its first file. The file stepped to, or null.
const FileEntry* StepThrough(std::vector<FileEntry>& files, int& index, bool forward,
                             const std::function<void()>& reload);

}  // namespace lintas
