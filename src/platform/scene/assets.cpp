// assets.cpp - the catalog's tables. Loaders run outside the lock so that a loader may ask
// the catalog for the assets it builds on (a prefab for its nested prefabs, a material for
// its textures).
#include "platform/scene/assets.h"

#include "platform/core/log.h"

namespace lintas {

// Keeps one table per asset type and answers a request from the stored assets first, then the
// remembered misses, then a factory or loader. Find checks the table under the lock, lets Make run
// the source without it, and locks again to store the result. FetchAhead ends in the same Find, so
// an asset made early on a worker is found there by the first Get. The tables are read and changed
// only under mutex_, which is not recursive, so a method holding it must not call another that
// locks it.
Assets& Assets::Instance() {
    static Assets catalog;
    return catalog;
}

void Assets::Reset() {
    Assets& catalog = Instance();
    std::lock_guard lock(catalog.mutex_);
    catalog.tables_.clear();
}

void Assets::SetLoader(std::type_index type, ErasedLoader loader, LoaderThreads threads,
                       std::vector<std::string> fieldTypes) {
    std::lock_guard lock(mutex_);
    TypeTable& table = tables_[type];
    table.loader = std::move(loader);
    table.loaderThreads = threads;
    table.fieldTypes = std::move(fieldTypes);
    // Names the old loader missed get a new try with this one. Assets in loaded stay, so their
    // holders and later callers still share them.
    table.failed.clear();
}

Assets::FieldTypes Assets::FetchableFieldTypes() {
    Assets& catalog = Instance();
    std::lock_guard lock(catalog.mutex_);
    FieldTypes fields;
    for (const auto& [type, table] : catalog.tables_) {
        // A type that has only factories has no loader and is left out here as well.
        if (!table.loader || table.loaderThreads != LoaderThreads::kAny) continue;
        for (const std::string& field : table.fieldTypes) fields.emplace(field, type);
    }
    return fields;
}

void Assets::FetchAhead(std::type_index type, const std::string& name) {
    Assets& catalog = Instance();
    {
        std::lock_guard lock(catalog.mutex_);
        auto it = catalog.tables_.find(type);
        if (it == catalog.tables_.end()) return;
        const TypeTable& table = it->second;
        if (!table.loader || table.loaderThreads != LoaderThreads::kAny) return;
        // Procedural assets are made by code that may need the main thread.
        if (table.factories.contains(name)) return;
    }
    (void)catalog.Find(type, type.name(), name, /*quiet=*/true);
}

void Assets::SetFactory(std::type_index type, const std::string& name, ErasedFactory factory) {
    std::lock_guard lock(mutex_);
    TypeTable& table = tables_[type];
    table.factories[name] = std::move(factory);
    table.failed.erase(name);
}

std::shared_ptr<void> Assets::Find(std::type_index type, const char* typeName,
                                   const std::string& name, bool quiet) {
    {
        std::lock_guard lock(mutex_);
        TypeTable& table = tables_[type];
        if (auto it = table.loaded.find(name); it != table.loaded.end()) return it->second;
        if (table.failed.contains(name)) return nullptr;
    }
    std::shared_ptr<void> made = Make(type, typeName, name, quiet);
    std::lock_guard lock(mutex_);
    // Looked up again rather than kept from the first block: the lock was free while Make ran, and
    // Reset may have cleared tables_ meanwhile.
    TypeTable& table = tables_[type];
    if (!made) {
        table.failed.insert(name);
        return nullptr;
    }
    // Two threads may have made the same asset at once; the first one stored is the one shared.
    auto [it, inserted] = table.loaded.emplace(name, made);
    // Only the stored object gets a name; a duplicate that lost the race is dropped when made goes
    // out of scope.
    if (inserted) table.names[made.get()] = name;
    return it->second;
}

std::shared_ptr<void> Assets::Make(std::type_index type, const char* typeName,
                                   const std::string& name, bool quiet) {
    ErasedFactory factory;
    ErasedLoader loader;
    {
        std::lock_guard lock(mutex_);
        TypeTable& table = tables_[type];
        if (auto it = table.factories.find(name); it != table.factories.end()) {
            // Copied out because the stored function may be replaced while this one runs without
            // the lock.
            factory = it->second;
        }
        loader = table.loader;
    }
    std::shared_ptr<void> made;
    // A factory wins over the loader, and its null is final: the loader is not tried after it.
    if (factory) {
        made = factory();
    } else if (loader) {
        made = loader(name);
    } else {
        if (quiet) return nullptr;
        Log::Error(std::string("Assets: no loader for assets of type ") + typeName +
                   " (asked for \"" + name + "\")");
        return nullptr;
    }
    if (!made && !quiet) Log::Error("Assets: could not make asset \"" + name + "\"");
    return made;
}

std::string Assets::Name(std::type_index type, const void* asset) {
    std::lock_guard lock(mutex_);
    auto table = tables_.find(type);
    if (table == tables_.end()) return {};
    auto it = table->second.names.find(asset);
    return it == table->second.names.end() ? std::string() : it->second;
}

bool Assets::HasSource(std::type_index type) {
    std::lock_guard lock(mutex_);
    auto table = tables_.find(type);
    // The table's presence proves nothing, since Find adds an empty one for a type nobody
    // registered.
    return table != tables_.end() && (table->second.loader || !table->second.factories.empty());
}

}  // namespace lintas
