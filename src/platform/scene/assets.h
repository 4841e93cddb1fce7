// assets.h - the asset catalog: typed assets by name, loaded once and shared for the run.
// Depends on: the standard library only. Other modules teach it their types: a loader per type
// (reads "name" from disk or generates it) and procedural factories under fixed names.
//
// An asset is shared, never copied: a material changed at run time stays changed for every
// holder until the process ends, which the garage's liveries rely on. The catalog is
// thread-safe so that loaders on worker threads can ask for the assets they need.
//
// A loader that only reads files and builds CPU-side objects is registered for any thread;
// the scene loader's worker then makes the assets a scene names before the scene is built, so
// the main thread only looks them up. Others run on the main thread, when first asked for.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace lintas {

enum class LoaderThreads { kMainOnly, kAny };

class Assets {
public:
    template <typename T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& name)>;
    template <typename T>
    using Factory = std::function<std::shared_ptr<T>()>;
    // Field types (their typeid names) by the asset type they hold; a field may hold the
    // asset as const.
    using FieldTypes = std::unordered_map<std::string, std::type_index>;

    // The loader answers every name of type T that no procedural factory claims; it returns
    // nullptr (after logging why) when it cannot make that asset. A second call replaces it.
    // kAny promises that it may run on a worker thread: it makes no GPU object and touches no
    // state of the main thread's.
    template <typename T>
    static void RegisterLoader(Loader<T> loader, LoaderThreads threads = LoaderThreads::kMainOnly) {
        Instance().SetLoader(
            typeid(T),
            [loader = std::move(loader)](const std::string& name) {
                return std::static_pointer_cast<void>(loader(name));
            },
            threads,
            {typeid(std::shared_ptr<T>).name(), typeid(std::shared_ptr<const T>).name(),
             typeid(std::vector<std::shared_ptr<T>>).name()});
    }

    // A factory runs at most once, on the first Get of that name.
    template <typename T>
    static void RegisterProcedural(const std::string& name, Factory<T> factory) {
        Instance().SetFactory(typeid(T), name, [factory = std::move(factory)] {
            return std::static_pointer_cast<void>(factory());
        });
    }

    // The shared asset, or nullptr (logged once per name) when nothing can make it.
    template <typename T>
    [[nodiscard]] static std::shared_ptr<T> Get(const std::string& name) {
        return std::static_pointer_cast<T>(Instance().Find(typeid(T), typeid(T).name(), name));
    }

    // As Get, without logging a miss: for callers that report the miss themselves.
    template <typename T>
    [[nodiscard]] static std::shared_ptr<T> TryGet(const std::string& name) {
        return std::static_pointer_cast<T>(
            Instance().Find(typeid(T), typeid(T).name(), name, /*quiet=*/true));
    }

    // The name an asset was loaded under; empty for an object the catalog did not hand out.
    template <typename T>
    [[nodiscard]] static std::string NameOf(const T* asset) {
        return Instance().Name(typeid(T), asset);
    }

    // True when a factory or loader exists for that type (Get may still fail for a name).
    template <typename T>
    [[nodiscard]] static bool CanLoad() {
        return Instance().HasSource(typeid(T));
    }

    // Component field types that hold assets a worker may make: std::shared_ptr<T> and lists
    // of them, for every T whose loader runs on any thread.
    [[nodiscard]] static FieldTypes FetchableFieldTypes();

    // Makes the named asset now, on the calling thread, when the type's loader may run on any
    // thread and no factory claims the name; otherwise leaves it for its first Get. Quiet: the
    // one who asks for it later reports a miss.
    static void FetchAhead(std::type_index type, const std::string& name);

    // Forgets every asset, loader and factory. For tests and shutdown only: a running game
    // keeps its assets for the whole run, and no scene may be loading.
    static void Reset();

private:
    using ErasedLoader = std::function<std::shared_ptr<void>(const std::string&)>;
    using ErasedFactory = std::function<std::shared_ptr<void>()>;

    struct TypeTable {
        ErasedLoader loader;
        LoaderThreads loaderThreads = LoaderThreads::kMainOnly;
        std::vector<std::string> fieldTypes;  // the fields that hold this type
        std::unordered_map<std::string, ErasedFactory> factories;
        std::unordered_map<std::string, std::shared_ptr<void>> loaded;
        std::unordered_map<const void*, std::string> names;
        std::unordered_set<std::string> failed;  // already logged; cleared when sources change
    };

    static Assets& Instance();

    void SetLoader(std::type_index type, ErasedLoader loader, LoaderThreads threads,
                   std::vector<std::string> fieldTypes);
    void SetFactory(std::type_index type, const std::string& name, ErasedFactory factory);
    std::shared_ptr<void> Find(std::type_index type, const char* typeName, const std::string& name,
                               bool quiet = false);
    std::shared_ptr<void> Make(std::type_index type, const char* typeName, const std::string& name,
                               bool quiet);
    std::string Name(std::type_index type, const void* asset);
    bool HasSource(std::type_index type);

    std::mutex mutex_;
    std::unordered_map<std::type_index, TypeTable> tables_;
};

}  // namespace lintas
