// The players' shared playlist rules: the files of one folder with one extension, in the
// order the file system lists them, and the index steps that wrap at both ends.
// Depends on the standard library.
#pragma once

#include <filesystem>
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

}  // namespace lintas
