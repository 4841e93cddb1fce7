// The table of named shaders, locked: material loaders use it on loader threads too.
#include "platform/render/shader.h"

#include <map>
#include <mutex>

namespace lintas {
namespace {

// Keeps one shared Shader per name, so that materials can compare shaders by pointer. Find and
// Create lock table_mutex and then reach the map through Table(), which fills in the built-in
// shaders on its first call. Created shaders join the same map and are not removed, so a name
// keeps its pointer. Each constructed Shader takes the next number from next_index.
int next_index = 0;
// Material loaders run on loader threads too.
std::mutex table_mutex;

// Callers hold table_mutex for as long as they use the returned map.
std::map<std::string, std::shared_ptr<Shader>>& Table() {
    static std::map<std::string, std::shared_ptr<Shader>> table = [] {
        std::map<std::string, std::shared_ptr<Shader>> t;
        auto add = [&t](const char* name, ShaderProgram program, bool transparent) {
            t[name] = std::make_shared<Shader>(name, program, transparent);
        };
        add("Standard", ShaderProgram::kLit, false);
        add("Unlit/Texture", ShaderProgram::kUnlit, false);
        add("Unlit/Transparent", ShaderProgram::kUnlit, true);
        add("Skybox/Procedural", ShaderProgram::kSkyProcedural, false);
        add("Skybox/Panoramic", ShaderProgram::kSkyPanoramic, false);
        add("Skybox", ShaderProgram::kSkyDome, false);
        // Draws like "Unlit/Texture" but is a separate object, so the two do not compare equal by
        // pointer.
        add("Unlit", ShaderProgram::kUnlit, false);
        add("Transparent", ShaderProgram::kLit, true);
        add("Emissive", ShaderProgram::kLit, false);  // lit, told apart by name (a strobe's glass)
        return t;
    }();
    return table;
}

}  // namespace

Shader::Shader(std::string name, ShaderProgram program, bool transparent)
    : name_(std::move(name)), program_(program), transparent_(transparent), index_(next_index++) {}

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    std::lock_guard lock(table_mutex);
    auto& table = Table();
    auto it = table.find(name);
    return it == table.end() ? nullptr : it->second;
}

std::shared_ptr<Shader> Shader::Create(const std::string& name, ShaderProgram program,
                                       bool transparent) {
    std::lock_guard lock(table_mutex);
    auto& table = Table();
    // The new entry is null until the next line fills it, which the lock hides from other threads.
    // For a known name, program and transparent are ignored.
    auto [it, inserted] = table.try_emplace(name);
    if (inserted) it->second = std::make_shared<Shader>(name, program, transparent);
    return it->second;
}

}  // namespace lintas
