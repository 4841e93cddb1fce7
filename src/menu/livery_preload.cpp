// The stored liveries' worker and hand-over.
#include "menu/livery_preload.h"

#include "menu/livery_picture.h"

namespace lintas {

void LiveryPreload::Start(const std::vector<std::string>& paths) {
    if (!decoder_) decoder_ = std::make_unique<PictureDecoder>();
    batch_ = decoder_->StartBatch();
    pending_.clear();
    for (const std::string& path : paths) {
        if (path.empty() || ready_.contains(path) || !pending_.insert(path).second) continue;
        decoder_->Post(batch_, 0, path, kLiveryDecode);
    }
}

void LiveryPreload::Collect(std::size_t limit) {
    if (!decoder_ || pending_.empty()) return;
    for (PictureDecoder::Result& done : decoder_->Collect(limit)) {
        pending_.erase(done.path);
        // A refused file was logged by the decoder; the browse step then reads it once more
        // itself and falls back to the factory livery with its own warning.
        if (done.picture) ready_[done.path] = LiveryTextureOf(std::move(*done.picture), done.path);
    }
}

std::shared_ptr<Texture2D> LiveryPreload::Ready(const std::string& path) const {
    const auto it = ready_.find(path);
    return it == ready_.end() ? nullptr : it->second;
}

bool LiveryPreload::Pending(const std::string& path) const {
    return pending_.contains(path);
}

}  // namespace lintas
