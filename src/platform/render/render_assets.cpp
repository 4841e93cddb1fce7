// The asset table and the loaders behind it.
#include "platform/render/render_assets.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/core/log.h"

namespace lintas {
namespace {

struct Library {
    std::string folder;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
    std::map<std::string, std::shared_ptr<Mesh>, std::less<>> meshes;
};

Library& Lib() {
    static Library library;
    return library;
}

bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string PathOf(const std::string& name) {
    return Lib().folder.empty() ? name : Lib().folder + "/" + name;
}

std::optional<nlohmann::json> ReadJson(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        Log::Warning(fmt::format("{}: cannot open", path));
        return std::nullopt;
    }
    nlohmann::json j = nlohmann::json::parse(file, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warning(fmt::format("{}: not a JSON object", path));
        return std::nullopt;
    }
    return j;
}

std::shared_ptr<Texture> LoadTexture(const std::string& name) {
    if (EndsWith(name, ".target.json")) {
        std::optional<nlohmann::json> j = ReadJson(PathOf(name));
        if (!j) return nullptr;
        const int w = j->value("width", 0), h = j->value("height", 0);
        if (w <= 0 || h <= 0) {
            Log::Warning(
                fmt::format("{}: a render target needs a positive width and height", name));
            return nullptr;
        }
        return std::make_shared<RenderTexture>(w, h, name);
    }
    std::shared_ptr<Texture2D> picture = Texture2D::LoadFromFile(PathOf(name));
    if (picture) picture->SetName(name);
    return picture;
}

// Reads {"_Name": value} pairs with `apply`; false (logged) on the first bad one.
template <typename Apply>
bool ReadProperties(const nlohmann::json& j, const char* key, const std::string& what,
                    Apply apply) {
    if (!j.contains(key)) return true;
    const nlohmann::json& table = j[key];
    if (!table.is_object()) {
        Log::Warning(fmt::format("{}: \"{}\" must be an object", what, key));
        return false;
    }
    for (const auto& [name, value] : table.items()) {
        if (std::string problem = apply(name, value); !problem.empty()) {
            Log::Warning(fmt::format("{}: {} {}: {}", what, key, name, problem));
            return false;
        }
    }
    return true;
}

std::string ReadFloats(const nlohmann::json& value, float* out, size_t count) {
    if (!value.is_array() || value.size() != count)
        return fmt::format("expected {} numbers", count);
    for (size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) return fmt::format("expected {} numbers", count);
        out[i] = value[i].get<float>();
    }
    return {};
}

}  // namespace

void RenderAssets::SetFolder(std::string folder) {
    Lib().folder = std::move(folder);
}
const std::string& RenderAssets::folder() {
    return Lib().folder;
}

void RenderAssets::AddMaterial(const std::string& name, std::shared_ptr<Material> material) {
    if (material) material->SetName(name);
    Lib().materials[name] = std::move(material);
}

void RenderAssets::AddTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    if (texture) texture->SetName(name);
    Lib().textures[name] = std::move(texture);
}

void RenderAssets::AddMesh(const std::string& name, std::shared_ptr<Mesh> mesh) {
    if (mesh) mesh->SetName(name);
    Lib().meshes[name] = std::move(mesh);
}

std::shared_ptr<Material> RenderAssets::FindMaterial(const std::string& name) {
    auto& table = Lib().materials;
    if (auto it = table.find(name); it != table.end()) return it->second;
    if (!EndsWith(name, ".material.json")) return nullptr;
    std::optional<nlohmann::json> j = ReadJson(PathOf(name));
    std::shared_ptr<Material> material = j ? MaterialFromJson(*j, name) : nullptr;
    if (material) AddMaterial(name, material);
    return material;
}

std::shared_ptr<Texture> RenderAssets::FindTexture(const std::string& name) {
    auto& table = Lib().textures;
    if (auto it = table.find(name); it != table.end()) return it->second;
    std::shared_ptr<Texture> texture = LoadTexture(name);
    if (texture) table[name] = texture;
    return texture;
}

std::shared_ptr<RenderTexture> RenderAssets::FindRenderTexture(const std::string& name) {
    return std::dynamic_pointer_cast<RenderTexture>(FindTexture(name));
}

std::shared_ptr<Mesh> RenderAssets::FindMesh(const std::string& name) {
    auto& table = Lib().meshes;
    if (auto it = table.find(name); it != table.end()) return it->second;
    std::shared_ptr<Mesh> mesh = Mesh::LoadFromFile(PathOf(name));
    if (mesh) AddMesh(name, mesh);
    return mesh;
}

std::shared_ptr<Material> RenderAssets::MaterialFromJson(const nlohmann::json& j,
                                                         const std::string& what) {
    const std::string shaderName = j.value("shader", "Standard");
    std::shared_ptr<Shader> shader = Shader::Find(shaderName);
    if (!shader && j.contains("program")) {
        const std::shared_ptr<Shader> base = Shader::Find(j.value("program", ""));
        if (base) shader = Shader::Create(shaderName, base->program(), base->transparent());
    }
    if (!shader) {
        Log::Warning(fmt::format("{}: unknown shader \"{}\"", what, shaderName));
        return nullptr;
    }
    auto material = std::make_shared<Material>(shader, what);
    if (j.contains("renderQueue") && j["renderQueue"].is_number_integer())
        material->SetRenderQueue(j["renderQueue"].get<int>());
    const bool ok =
        ReadProperties(j, "textures", what,
                       [&](const std::string& name, const nlohmann::json& v) -> std::string {
                           if (!v.is_string()) return "expected an asset name";
                           std::shared_ptr<Texture> t = FindTexture(v.get<std::string>());
                           if (!t) return "no texture " + v.get<std::string>();
                           material->SetTexture(name, std::move(t));
                           return {};
                       }) &&
        ReadProperties(j, "colors", what,
                       [&](const std::string& name, const nlohmann::json& v) {
                           Color c;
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
    return ok ? material : nullptr;
}

void RenderAssets::Clear() {
    Library& lib = Lib();
    lib.materials.clear();
    lib.textures.clear();
    lib.meshes.clear();
}

}  // namespace lintas
