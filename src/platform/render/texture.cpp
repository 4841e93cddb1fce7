// Texture2D and RenderTexture bookkeeping; the GPU side lives in the device.
#include "platform/render/texture.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/render/mip_chain.h"

namespace lintas {
namespace {

Bitmap BlankImage(int width, int height) {
    Bitmap image;
    // Zero or negative sizes become 1, so the picture always has at least one pixel and the byte
    // count below is never zero.
    image.width = std::clamp(width, 1, kMaxImageDimension);
    image.height = std::clamp(height, 1, kMaxImageDimension);
    image.rgba.assign(size_t(image.width) * size_t(image.height) * 4, 255);
    return image;
}

}  // namespace

Texture::Texture(std::string name, GpuKind kind)
    : name_(std::move(name)), id_(NextRenderAssetId()) {
    gpu_.kind = kind;
}

Texture::~Texture() {
    ReleaseGpuHandles(gpu_);
}

Texture2D::Texture2D(int width, int height, std::string name)
    : Texture(std::move(name), GpuKind::kTexture), image_(BlankImage(width, height)) {}

Texture2D::Texture2D(Bitmap image, std::string name) : Texture(std::move(name), GpuKind::kTexture) {
    SetImage(std::move(image));
}

void Texture2D::SetImage(Bitmap image) {
    // A bitmap that fails IsValid is replaced by a single white pixel instead of being kept.
    image_ = image.IsValid() ? std::move(image) : BlankImage(1, 1);
    bottomUp_ = false;
    Touch();
}

void Texture2D::SetImageBottomUp(Bitmap image) {
    SetImage(std::move(image));
    // Has to follow SetImage, which resets the flag to false.
    bottomUp_ = true;
}

void Texture2D::PrepareUpload() {
    prepared_ = UploadLevels(image_, bottomUp_, filterMode() == FilterMode::kTrilinear);
    // Ties the levels to the current version. Anything that raises it afterwards makes them stale:
    // new pixels, a filter change, and a wrap change too.
    preparedVersion_ = version();
}

std::vector<Bitmap> Texture2D::TakePreparedUpload() const {
    std::vector<Bitmap> levels = std::move(prepared_);
    // Empties the member even when the levels turn out stale, so a second call gets nothing.
    // Without a PrepareUpload the versions cannot match, since preparedVersion_ starts at 0 and
    // version() at 1.
    prepared_.clear();
    if (preparedVersion_ != version()) levels.clear();
    return levels;
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes) {
    std::optional<Bitmap> decoded = DecodeImage(bytes, name().empty() ? "texture" : name());
    if (!decoded) return false;
    SetImage(std::move(*decoded));
    return true;
}

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::string& path) {
    std::optional<Bitmap> image = LoadImageFile(path);
    if (!image) return nullptr;
    const size_t slash = path.find_last_of('/');
    // The texture is named after the last part of the path: "props/signs/stop.png" gives
    // "stop.png".
    return std::make_shared<Texture2D>(std::move(*image),
                                       slash == std::string::npos ? path : path.substr(slash + 1));
}

RenderTexture::RenderTexture(int width, int height, std::string name)
    : Texture(std::move(name), GpuKind::kRenderTarget),
      width_(std::clamp(width, 1, kMaxImageDimension)),
      height_(std::clamp(height, 1, kMaxImageDimension)) {
    SetWrapMode(WrapMode::kClamp);
}

void RenderTexture::SetSize(int width, int height) {
    width_ = std::clamp(width, 1, kMaxImageDimension);
    height_ = std::clamp(height, 1, kMaxImageDimension);
    // Raises the version even if the clamped size is the same as before.
    Touch();
}

}  // namespace lintas
