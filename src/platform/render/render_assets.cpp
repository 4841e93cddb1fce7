// Catalog loaders for the render assets.
#include "platform/render/render_assets.h"

#include <fmt/format.h>

#include <fstream>
#include <optional>

#include "platform/core/log.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/scene/assets.h"

namespace lintas {
namespace {

using Folders = std::vector<std::filesystem::path>;

// The size test comes first because the unsigned subtraction would wrap for a text shorter than
// the suffix.
bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The first folder holding `name`; nullopt (logged) when none does.
std::optional<std::filesystem::path> Locate(const Folders& folders, const std::string& name) {
    // The folder order is a priority: a name present in two folders comes from the earlier one.
    // The error_code form makes a folder that cannot be read count as a miss instead of throwing.
    for (const std::filesystem::path& folder : folders) {
        std::error_code error;
        const std::filesystem::path path = folder / name;
        if (std::filesystem::is_regular_file(path, error)) return path;
    }
    Log::Warning(fmt::format("{}: not found in the content folders", name));
    return std::nullopt;
}

// The `false` argument makes the parser return a discarded value on bad syntax instead of
// throwing. A read that stopped for a reason other than the end of the file is turned into null,
// which then fails the object test, so every failure leaves by the same warning.
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& path) {
    std::ifstream file(path);
    nlohmann::json j = nlohmann::json::parse(file, nullptr, false);
    if (!file.good() && !file.eof()) j = nlohmann::json();
    if (j.is_discarded() || !j.is_object()) {
        Log::Warning(fmt::format("{}: not a JSON object", path.string()));
        return std::nullopt;
    }
    return j;
}

std::shared_ptr<RenderTexture> LoadRenderTarget(const Folders& folders, const std::string& name) {
    if (!EndsWith(name, ".target.json")) {
        Log::Warning(fmt::format("{}: a render target is named by a .target.json file", name));
        return nullptr;
    }
    const std::optional<std::filesystem::path> path = Locate(folders, name);
    const std::optional<nlohmann::json> j = path ? ReadJson(*path) : std::nullopt;
    if (!j) return nullptr;
    // A missing width or height reads as 0 and so falls to the range check below.
    const int w = j->value("width", 0), h = j->value("height", 0);
    if (w <= 0 || h <= 0 || w > kMaxImageDimension || h > kMaxImageDimension) {
        Log::Warning(fmt::format("{}: a render target needs a width and height in 1..{}", name,
                                 kMaxImageDimension));
        return nullptr;
    }
    return std::make_shared<RenderTexture>(w, h, name);
}

// Magenta and black squares: a picture that would not decode shows where it belongs.
std::shared_ptr<Texture2D> PlaceholderTexture(const std::string& name) {
    constexpr int kSize = 8;
    // Filling with 255 sets the alpha of every pixel; the loop writes only red, green and blue, so
    // the squares stay opaque.
    Bitmap marked{kSize, kSize, std::vector<uint8_t>(kSize * kSize * 4, 255)};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            uint8_t* pixel = &marked.rgba[size_t(y * kSize + x) * 4];
            // Halving the coordinates makes squares of 2 by 2 pixels, four to a side. Pixel (2, 0)
            // gives 1 + 0 = 1, odd, so black; pixel (2, 2) gives 1 + 1 = 2, even, so magenta.
            const bool dark = ((x / 2) + (y / 2)) % 2 == 1;
            pixel[0] = dark ? 0 : 255;
            pixel[1] = 0;
            pixel[2] = dark ? 0 : 255;
        }
    }
    return std::make_shared<Texture2D>(std::move(marked), name);
}

// A file that is there but does not decode leaves a placeholder, so one bad asset costs its
// own look and never the whole scene; a name with no file at all stays a miss.
std::shared_ptr<Texture> LoadTexture(const Folders& folders, const std::string& name) {
    // Asking the catalog, rather than calling LoadRenderTarget here, is what lets a camera and a
    // screen share one target; a direct call would make a second one.
    if (EndsWith(name, ".target.json")) return Assets::Get<RenderTexture>(name);
    const std::optional<std::filesystem::path> path = Locate(folders, name);
    if (!path) return nullptr;
    std::shared_ptr<Texture2D> picture = Texture2D::LoadFromFile(path->string());
    if (!picture) {
        Log::Error(fmt::format("{}: the picture does not decode; a marked placeholder stands in",
                               name));
        return PlaceholderTexture(name);
    }
    // The picture was loaded by its full path; from here on it carries the name it was asked for
    // by.
    picture->SetName(name);
    return picture;
}

std::shared_ptr<Mesh> LoadMesh(const Folders& folders, const std::string& name) {
    const std::optional<std::filesystem::path> path = Locate(folders, name);
    if (!path) return nullptr;
    std::shared_ptr<Mesh> mesh = Mesh::LoadFromFile(path->string());
    if (!mesh) {
        Log::Error(fmt::format("{}: the mesh does not load; an empty one stands in", name));
        return std::make_shared<Mesh>(MeshData{}, name);
    }
    mesh->SetName(name);
    return mesh;
}

std::shared_ptr<Material> LoadMaterial(const Folders& folders, const std::string& name) {
    if (!EndsWith(name, ".material.json")) {
        Log::Warning(fmt::format("{}: a material is named by a .material.json file", name));
        return nullptr;
    }
    // Each step runs only if the one before it succeeded. Locate and ReadJson log their own
    // failures, so null is returned without another warning.
    const std::optional<std::filesystem::path> path = Locate(folders, name);
    const std::optional<nlohmann::json> j = path ? ReadJson(*path) : std::nullopt;
    return j ? MaterialFromJson(*j, name) : nullptr;
}

// Reads {"_Name": value} pairs with `apply`; false (logged) on the first bad one.
template <typename Apply>
bool ReadProperties(const nlohmann::json& j, const char* key, const std::string& what,
                    Apply apply) {
    // Each table is optional; leaving one out is not an error.
    if (!j.contains(key)) return true;
    const nlohmann::json& table = j[key];
    if (!table.is_object()) {
        Log::Warning(fmt::format("{}: \"{}\" must be an object", what, key));
        return false;
    }
    for (const auto& [name, value] : table.items()) {
        // `apply` returns an empty string for success and otherwise the text of the problem.
        // Properties before the bad one have already been applied, so the caller must drop the
        // material on false.
        if (std::string problem = apply(name, value); !problem.empty()) {
            Log::Warning(fmt::format("{}: {} {}: {}", what, key, name, problem));
            return false;
        }
    }
    return true;
}

// Fills `out` as it goes, so a bad element leaves the earlier ones written; use `out` only when
// the returned string is empty. The count must match exactly: [1, 1, 1] is refused where four
// numbers are expected.
std::string ReadFloats(const nlohmann::json& value, float* out, size_t count) {
    if (!value.is_array() || value.size() != count)
        return fmt::format("expected {} numbers", count);
    for (size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) return fmt::format("expected {} numbers", count);
        out[i] = value[i].get<float>();
    }
    return {};
}

// A shader that is already known wins, and "program" is then ignored. Otherwise the new name is
// created with the GPU program and the transparency of the base shader. An unknown base leaves
// `shader` null and ends in the same warning as an unknown name.
std::shared_ptr<Shader> ShaderOf(const nlohmann::json& j, const std::string& what) {
    const std::string name = j.value("shader", "Standard");
    std::shared_ptr<Shader> shader = Shader::Find(name);
    if (!shader && j.contains("program")) {
        const std::shared_ptr<Shader> base = Shader::Find(j.value("program", ""));
        if (base) shader = Shader::Create(name, base->program(), base->transparent());
    }
    if (!shader) Log::Warning(fmt::format("{}: unknown shader \"{}\"", what, name));
    return shader;
}

}  // namespace

// Each loader that reads files captures its own copy of `folders`, because the catalog keeps the
// loaders after this call has returned. Shaders are looked up by name alone and need no folder.
void RegisterRenderAssetLoaders(Folders folders) {
    constexpr LoaderThreads kAny = LoaderThreads::kAny;
    Assets::RegisterLoader<Material>(
        [folders](const std::string& name) { return LoadMaterial(folders, name); }, kAny);
    Assets::RegisterLoader<Texture>(
        [folders](const std::string& name) { return LoadTexture(folders, name); }, kAny);
    Assets::RegisterLoader<RenderTexture>(
        [folders](const std::string& name) { return LoadRenderTarget(folders, name); }, kAny);
    Assets::RegisterLoader<Mesh>(
        [folders](const std::string& name) { return LoadMesh(folders, name); }, kAny);
    Assets::RegisterLoader<Shader>([](const std::string& name) { return Shader::Find(name); },
                                   kAny);
}

std::shared_ptr<Material> MaterialFromJson(const nlohmann::json& j, const std::string& what) {
    std::shared_ptr<Shader> shader = ShaderOf(j, what);
    if (!shader) return nullptr;
    auto material = std::make_shared<Material>(shader, what);
    // A value that is not an integer is passed over without a warning, and the material keeps the
    // queue it was constructed with.
    if (j.contains("renderQueue") && j["renderQueue"].is_number_integer())
        material->SetRenderQueue(j["renderQueue"].get<int>());
    // The && chain stops at the first table with a bad entry, so one problem is logged per
    // material and the later tables are not read.
    const bool ok =
        ReadProperties(j, "textures", what,
                       [&](const std::string& name, const nlohmann::json& v) -> std::string {
                           if (!v.is_string()) return "expected an asset name";
                           // When LoadMaterial is the caller, this request runs inside another
                           // catalog request. A texture with no file fails the whole material,
                           // while one that does not decode arrives as the placeholder and passes.
                           std::shared_ptr<Texture> t = Assets::Get<Texture>(v.get<std::string>());
                           if (!t) return "no texture " + v.get<std::string>();
                           material->SetTexture(name, std::move(t));
                           return {};
                       }) &&
        ReadProperties(j, "colors", what,
                       [&](const std::string& name, const nlohmann::json& v) {
                           Color c;
                           // Writes four floats starting at c.r, so it relies on the colour's
                           // components lying next to each other in the order of the JSON array.
                           std::string problem = ReadFloats(v, &c.r, 4);
                           if (problem.empty()) material->SetColor(name, c);
                           return problem;
                       }) &&
        ReadProperties(j, "vectors", what,
                       [&](const std::string& name, const nlohmann::json& v) {
                           Vector4 value;
                           std::string problem = ReadFloats(v, &value.x, 4);
                           if (problem.empty()) material->SetVector(name, value);
                           return problem;
                       }) &&
        ReadProperties(j, "floats", what,
                       [&](const std::string& name, const nlohmann::json& v) -> std::string {
                           if (!v.is_number()) return "expected a number";
                           material->SetFloat(name, v.get<float>());
                           return {};
                       });
    // A material with some properties already set is dropped here, so callers get a complete one
    // or null.
    return ok ? material : nullptr;
}

}  // namespace lintas
