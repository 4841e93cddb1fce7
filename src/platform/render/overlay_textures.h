// How the UI's ImGui draw lists name textures for the renderer's overlay pass: an ImTextureID
// is a pointer to a lintas::Texture (a picture or a render target), and uv (0, 0) is the
// picture's top-left, as ImGui expects, for both kinds (the pass flips rows itself). The
// texture must outlive the frame that draws it. Depends on texture.h and Dear ImGui.
#pragma once

#include <memory>

#include <imgui.h>

#include "platform/render/texture.h"

namespace lintas {

inline ImTextureID OverlayTextureId(const Texture& texture) {
    return const_cast<Texture*>(&texture);
}

// Bakes the atlas's pixels into a texture, ready to upload, and gives the atlas its id; keep
// the texture alive while the atlas is used. Any thread that holds the atlas alone: a start
// makes it on a worker while the window opens (8 MB of pixels and their smaller levels).
std::shared_ptr<Texture2D> UploadFontAtlas(ImFontAtlas& atlas);

}  // namespace lintas
