// Textures: Texture2D (pixels kept on the CPU, uploaded when first drawn) and RenderTexture
// (a colour and depth target that cameras draw into: mirror, minimap, in-cab screen).
// Depends on image.h and gpu_handles.h. Works without a GPU: headless tests see sizes and
// pixels, and a render target simply stays blank.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/gpu_handles.h"
#include "platform/render/image.h"

namespace lintas {

enum class FilterMode { kPoint, kBilinear, kTrilinear };
enum class WrapMode { kRepeat, kClamp };

class Texture {
public:
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    virtual int width() const = 0;
    virtual int height() const = 0;
    FilterMode filterMode() const { return filter_; }
    void SetFilterMode(FilterMode mode) {
        filter_ = mode;
        ++version_;
    }
    WrapMode wrapMode() const { return wrap_; }
    void SetWrapMode(WrapMode mode) {
        wrap_ = mode;
        ++version_;
    }

    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }
    GpuHandles& gpu() const { return gpu_; }

protected:
    Texture(std::string name, GpuKind kind);
    void Touch() { ++version_; }

private:
    std::string name_;
    FilterMode filter_ = FilterMode::kTrilinear;  // mipmapped: ground seen at a slant
    WrapMode wrap_ = WrapMode::kRepeat;
    uint64_t id_;
    uint64_t version_ = 1;
    mutable GpuHandles gpu_;
};

class Texture2D final : public Texture {
public:
    // A blank (white) texture of the given size, clamped to 1..kMaxImageDimension.
    Texture2D(int width, int height, std::string name = "");
    explicit Texture2D(Bitmap image, std::string name = "");

    // Replaces the pixels with a decoded PNG or JPEG; the texture takes the picture's size.
    // On failure the texture is left as it was and false is returned (the decoder logs why).
    bool LoadImage(std::span<const uint8_t> bytes);
    // nullptr, with a logged line, when the file is missing or not a picture.
    static std::shared_ptr<Texture2D> LoadFromFile(const std::string& path);

    int width() const override { return image_.width; }
    int height() const override { return image_.height; }
    const Bitmap& image() const { return image_; }
    void SetImage(Bitmap image);
    // Pixels stored bottom row first, as GL takes them: a video's pictures, made that way on
    // the decoder's thread so the upload copies nothing.
    void SetImageBottomUp(Bitmap image);
    bool bottomUp() const { return bottomUp_; }

    // Makes what the first upload hands to GL (rows flipped, the smaller levels of a
    // trilinear texture) now, on the thread that holds the texture alone before sharing it,
    // so that upload does no work of its own on the main thread.
    void PrepareUpload();
    // The levels PrepareUpload made, if the pixels and filter are still the ones they were
    // made from; empty otherwise. The upload takes them, so they are held only until then.
    [[nodiscard]] std::vector<Bitmap> TakePreparedUpload() const;

private:
    Bitmap image_;
    bool bottomUp_ = false;
    mutable std::vector<Bitmap> prepared_;
    uint64_t preparedVersion_ = 0;
};

class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, std::string name = "");

    int width() const override { return width_; }
    int height() const override { return height_; }
    void SetSize(int width, int height);

private:
    int width_, height_;
};

}  // namespace lintas
