// Livery textures by path, remembered while in use.
#include "menu/livery_picture.h"

#include <filesystem>
#include <map>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/log.h"

namespace lintas {
namespace {

namespace fs = std::filesystem;

struct FileStamp {
    fs::file_time_type written{};
    std::uintmax_t size = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

struct Remembered {
    FileStamp stamp;
    // Weak, so the map never keeps a texture alive: once its last user lets go, lock() gives null
    // and the file is decoded again.
    std::weak_ptr<Texture2D> texture;
};

// Main thread only, as every livery change is.
std::map<std::string, Remembered>& Remembers() {
    static std::map<std::string, Remembered> remembered;
    return remembered;
}

// The error_code overloads report a missing file as false instead of throwing. After false the
// stamp may be half filled and must not be used.
bool StampOf(const std::string& path, FileStamp& stamp) {
    std::error_code error;
    stamp.written = fs::last_write_time(path, error);
    if (error) return false;
    stamp.size = fs::file_size(path, error);
    return !error;
}

std::string FileName(const std::string& path) {
    return fs::path(path).filename().string();
}

}  // namespace

std::shared_ptr<Texture2D> LiveryTextureOf(Bitmap picture, const std::string& path) {
    auto texture = std::make_shared<Texture2D>(ScaleToFit(std::move(picture), kLiveryTextureSide),
                                               FileName(path));
    FileStamp stamp;
    // A file that cannot be stamped still gets its texture; it is just not remembered.
    if (StampOf(path, stamp)) Remembers()[path] = {stamp, texture};
    return texture;
}

std::shared_ptr<Texture2D> LoadLiveryTexture(const std::string& path) {
    FileStamp stamp;
    if (!StampOf(path, stamp)) {
        Log::Warning(fmt::format("Livery picture {} is gone", path));
        return nullptr;
    }
    auto& remembered = Remembers();
    // Reuse needs both an equal stamp and a living texture. Failing either, the file is decoded
    // and LiveryTextureOf overwrites the old entry.
    if (auto it = remembered.find(path); it != remembered.end() && it->second.stamp == stamp)
        if (std::shared_ptr<Texture2D> texture = it->second.texture.lock()) return texture;
    std::optional<Bitmap> picture = LoadImageFile(path, kLiveryDecode);
    if (!picture) return nullptr;
    return LiveryTextureOf(std::move(*picture), path);
}

}  // namespace lintas
