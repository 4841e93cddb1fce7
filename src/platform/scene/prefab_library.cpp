// prefab_library.cpp - cache of parsed prefab files.
#include "platform/scene/prefab_library.h"

#include <mutex>
#include <unordered_map>

#include "platform/scene/scene_folders.h"
#include "platform/scene/scene_reader.h"

namespace lintas {
namespace {

// Caches parsed prefab files by name in one table shared by all threads under its mutex. Get reads
// a missing file and stores it, while Register puts in one made by code.
struct Library {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<const FileDesc>> prefabs;
};

Library& Instance() {
    static Library library;
    return library;
}

}  // namespace

std::shared_ptr<const FileDesc> PrefabLibrary::Get(const std::string& name) {
    Library& library = Instance();
    {
        std::lock_guard lock(library.mutex);
        if (auto it = library.prefabs.find(name); it != library.prefabs.end()) return it->second;
    }
    // Reading and parsing run without the lock, so other threads can use the cache meanwhile.
    std::string file = name + kPrefabSuffix;
    auto path = SceneFolders::FindPrefab(name);
    if (!path) throw LoadFailure{LoadError{file, "", "prefab file not found in the scene folders"}};
    auto prefab =
        std::make_shared<const FileDesc>(ReadPrefabText(SceneFolders::ReadFile(*path), file));
    std::lock_guard lock(library.mutex);
    // emplace keeps an entry that another thread read or registered in the meantime, and returns
    // that one.
    return library.prefabs.emplace(name, std::move(prefab)).first->second;
}

void PrefabLibrary::Register(const std::string& name, FileDesc prefab) {
    Library& library = Instance();
    std::lock_guard lock(library.mutex);
    // Replaces any earlier entry; holders of the old pointer keep the old prefab.
    library.prefabs[name] = std::make_shared<const FileDesc>(std::move(prefab));
}

void PrefabLibrary::Reset() {
    Library& library = Instance();
    std::lock_guard lock(library.mutex);
    library.prefabs.clear();
}

}  // namespace lintas
