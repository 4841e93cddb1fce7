// See shot_names.h.
#include "media/shot_names.h"

#include <fcntl.h>
#include <unistd.h>

#include <fmt/chrono.h>
#include <fmt/format.h>

namespace lintas {
namespace {

// Builds screenshot names from a local time and finds or claims a free file for them. Both
// searches try the plain name, then _2 up to _1000, and give an empty path when none will do.
// FreeFileName only looks, so the name can be taken afterwards; WriteNewFile claims it by creating
// the file.
constexpr int kMostSuffixes = 1000;

std::string Suffixed(const std::string& name, int n) {
    // Counting starts at 1, which keeps the name as it is; "a.jpg" with 2 becomes "a_2.jpg".
    if (n <= 1) return name;
    const std::filesystem::path p(name);
    return fmt::format("{}_{}{}", p.stem().string(), n, p.extension().string());
}

}  // namespace

std::string AlbumShotName(const std::string& fileName, const std::tm& local) {
    return fmt::format("{}_{:%H-%M-%S_%d-%m-%y}.jpg", fileName, local);
}

std::string TimestampShotName(const std::tm& local) {
    return fmt::format("Screenshot{:%d-%m-%Y-%H-%M-%S}.png", local);
}

std::filesystem::path FreeFileName(const std::filesystem::path& folder, const std::string& name) {
    for (int n = 1; n <= kMostSuffixes; ++n) {
        const std::filesystem::path candidate = folder / Suffixed(name, n);
        std::error_code error;
        if (!std::filesystem::exists(candidate, error) && !error) return candidate;
    }
    return {};
}

std::filesystem::path WriteNewFile(const std::filesystem::path& folder, const std::string& name,
                                   const std::string& bytes) {
    for (int n = 1; n <= kMostSuffixes; ++n) {
        const std::filesystem::path path = folder / Suffixed(name, n);
        // O_EXCL makes open fail with EEXIST on a taken name, and only that moves on to the next
        // suffix; other errors end the search.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return {};
        }
        size_t written = 0;
        while (written < bytes.size()) {
            const ssize_t got = ::write(fd, bytes.data() + written, bytes.size() - written);
            if (got <= 0) break;
            written += static_cast<size_t>(got);
        }
        // close can report a late write error, so it counts too; an incomplete file is removed
        // below.
        const bool ok = ::close(fd) == 0 && written == bytes.size();
        if (ok) return path;
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        return {};
    }
    return {};
}

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace lintas
