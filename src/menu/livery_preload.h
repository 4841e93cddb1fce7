// LiveryPreload: the garage's stored liveries, decoded on a worker from the moment the garage
// starts, so a browse step never reads a photo file: it wears a picture already made, or the
// factory livery for the few frames until the worker hands the picture over. Pictures come
// to the main thread a few per frame and stay while the garage lasts, as the body materials
// that wear them would keep them anyway. Depends on picture_decoder.h and livery_picture.h.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "menu/picture_decoder.h"
#include "platform/render/texture.h"

namespace lintas {

class LiveryPreload {
public:
    // Starts decoding these picture files (duplicates once), dropping a previous start's.
    void Start(const std::vector<std::string>& paths);
    // Makes the pictures the worker finished into textures, at most `limit` this call.
    void Collect(std::size_t limit = 2);

    // The texture of a stored picture that is ready, or null.
    [[nodiscard]] std::shared_ptr<Texture2D> Ready(const std::string& path) const;
    // Whether the worker still has that picture to hand over.
    [[nodiscard]] bool Pending(const std::string& path) const;
    [[nodiscard]] bool Busy() const { return !pending_.empty(); }

private:
    std::unique_ptr<PictureDecoder> decoder_;
    int batch_ = 0;
    std::set<std::string> pending_;
    std::map<std::string, std::shared_ptr<Texture2D>> ready_;
};

}  // namespace lintas
