// Names of the screenshots on disk. Album shots are the album's file name, "_", the local
// time as "HH-mm-ss_dd-MM-yy" (24-hour clock) and ".jpg"; time-stamped shots are "Screenshot",
// the local time as "dd-MM-yyyy-HH-mm-ss" and ".png". A shot never replaces another: a name
// already taken gets "_2", "_3", ... before its extension, and files are created exclusively.
// Depends on the standard library and fmt.
#pragma once

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

namespace lintas {

[[nodiscard]] std::string AlbumShotName(const std::string& fileName, const std::tm& local);
[[nodiscard]] std::string TimestampShotName(const std::tm& local);

// `name` in `folder`, or the first of its suffixed names that no file has.
[[nodiscard]] std::filesystem::path FreeFileName(const std::filesystem::path& folder,
                                                 const std::string& name);

// Writes `bytes` to a new file named like FreeFileName (created exclusively, so two shots in
// one moment cannot land on one name); the path written, or empty when it could not be.
[[nodiscard]] std::filesystem::path WriteNewFile(const std::filesystem::path& folder,
                                                 const std::string& name,
                                                 const std::string& bytes);

// The local time now.
[[nodiscard]] std::tm LocalNow();

}  // namespace lintas
