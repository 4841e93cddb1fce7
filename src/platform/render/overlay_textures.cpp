// Font atlas upload for the overlay pass.
#include "platform/render/overlay_textures.h"

namespace lintas {

std::shared_ptr<Texture2D> UploadFontAtlas(ImFontAtlas& atlas) {
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    Bitmap image;
    image.width = width;
    image.height = height;
    image.rgba.assign(pixels, pixels + size_t(width) * size_t(height) * 4);
    auto texture = std::make_shared<Texture2D>(std::move(image), "UI font atlas");
    texture->SetWrapMode(WrapMode::kClamp);  // a glyph at the atlas's edge must not wrap round
    texture->PrepareUpload();
    atlas.SetTexID(OverlayTextureId(*texture));
    return texture;
}

}  // namespace lintas
