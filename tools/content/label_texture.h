// Name signs: a place name drawn into a texture with a TrueType font (stb_truetype through
// libstb), white letters with a dark rim on a clear ground, and the quad that shows it.
// Depends on png_writer.h and mesh.h.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "content/mesh.h"
#include "content/png_writer.h"

#include <nlohmann/json.hpp>

namespace lintas::content {

class LabelFont {
public:
    // The system's DejaVu Sans Bold, which the UI uses too.
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Empty when the font file is missing or not a font (logged by the caller).
    static std::optional<LabelFont> Load(const std::filesystem::path& file);

    // The text in one line, `pixelHeight` tall, padded so the rim fits.
    [[nodiscard]] Image Render(const std::string& text, int pixelHeight) const;

private:
    std::vector<unsigned char> data_;
};

// A name sign's texture and its material, by the place's name.
struct LabelAssets {
    std::string texture;   // content path of the PNG
    std::string material;  // material name (file under materials/)
    Image image;
    nlohmann::json materialBody;
};
LabelAssets MakeLabel(const LabelFont& font, const std::string& name);

// A sign `height` metres tall with the image's aspect, standing on its bottom edge at the
// origin, readable from both sides (front faces +z and -z).
Mesh LabelQuad(const Image& image, double height, const std::string& material);

}  // namespace lintas::content
