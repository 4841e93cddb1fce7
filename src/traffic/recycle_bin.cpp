// RecycleBin: growing, handing out and taking back.
#include "traffic/recycle_bin.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "traffic/car_ai_controller.h"
#include "traffic/move_path.h"
#include "traffic/pooled.h"

namespace lintas {

// Keeps clones of one template for reuse: idle ones wait on a stack, and mCount counts clones both
// idle and out. Spawn grows an empty stack through RegisterTemplate, then GetFromPool pops the
// top; Recycle is the way back in, for returned objects and fresh clones alike. PooledHooks finds
// the component told of both moves. The codec functions carry the settings to and from JSON.
IPooled* PooledHooks(const GameObject& go) {
    for (const auto& c : go.components())
        if (auto* hooks = dynamic_cast<IPooled*>(c.get())) return hooks;
    return nullptr;
}

void RecycleBin::InitPool(Component& owner) {
    // The routine goes on using this bin across frames, so the bin must stay at its address until
    // the routine ends; the vector holding it must not reallocate meanwhile.
    if (PreAllocateCount > 0) owner.StartCoroutine("initPool", initPool());
}

// One clone per frame, so filling the pools never stalls a frame.
Routine RecycleBin::initPool() {
    for (int i = 0; i < PreAllocateCount; ++i) {
        RegisterTemplate();
        co_await EndOfFrame{};
    }
}

GameObject* RecycleBin::RegisterTemplate() {
    if (mCount >= MaxItems || !Template) return nullptr;
    Transform* parent = PoolParent && PoolParent->gameObject().scene() ? PoolParent.get() : nullptr;
    GameObject* clone = Object::Instantiate(*Template, Vector3::zero(), Quaternion::identity(), parent);
    // A fresh clone enters the stack like a returned one, so its hooks get OnRecycle before their
    // first OnSpawn.
    Recycle(clone);
    ++mCount;
    return clone;
}

GameObject* RecycleBin::Spawn(Vector3 position, Quaternion rotation) {
    if (MaxItems <= 0) return nullptr;
    if (PooledObjects.empty()) RegisterTemplate();
    return GetFromPool(position, rotation);
}

GameObject* RecycleBin::GetFromPool(Vector3 position, Quaternion rotation) {
    // Clones destroyed with another scene leave empty handles behind.
    while (!PooledObjects.empty() && !PooledObjects.back()) {
        PooledObjects.pop_back();
        // Each lost clone gives back its place under MaxItems, so a later call can build a
        // replacement.
        --mCount;
    }
    if (PooledObjects.empty()) return nullptr;
    GameObject* go = PooledObjects.back().get();
    PooledObjects.pop_back();
    go->transform().SetPositionAndRotation(position, rotation);
    go->SetActive(true);
    if (IPooled* hooks = PooledHooks(*go)) hooks->OnSpawn();
    return go;
}

bool RecycleBin::IsIdle(const GameObject* go) const {
    return std::any_of(PooledObjects.begin(), PooledObjects.end(),
                       [go](const Ref<GameObject>& idle) { return idle.get() == go; });
}

void RecycleBin::Recycle(GameObject* go) {
    // The idle check keeps a double return from putting one object on the stack twice and so
    // handing it to two users.
    if (!go || IsIdle(go) || static_cast<int>(PooledObjects.size()) >= MaxItems) return;
    if (IPooled* hooks = PooledHooks(*go)) hooks->OnRecycle();
    go->SetActive(false);
    // Destruction waits for the end of the frame, so an object reused within one frame can carry
    // an old cursor beside its new one; the one not yet queued is meant here.
    if (auto* cursor = LiveComponent<MovePath>(*go)) Object::Destroy(cursor);
    if (auto* driver = LiveComponent<CarAIController>(*go)) Object::Destroy(driver);
    go->transform().SetPosition(Vector3::zero());
    PooledObjects.emplace_back(go);
}

void RecycleBin::ClearRecycleBin(bool destroyObjects) {
    while (!PooledObjects.empty()) {
        GameObject* go = PooledObjects.back().get();
        PooledObjects.pop_back();
        if (destroyObjects && go) {
            Object::Destroy(go);
            // Only destroyed clones leave the count; with destroyObjects false they still exist
            // and keep their places.
            --mCount;
        }
    }
}

nlohmann::json FieldCodec<RecycleBin>::Encode(const RecycleBin& bin) {
    return {{"label", bin.label},
            {"MaxItems", bin.MaxItems},
            {"Template", FieldCodec<Ref<GameObject>>::Encode(bin.Template)},
            {"PoolParent", FieldCodec<Ref<Transform>>::Encode(bin.PoolParent)},
            {"PreAllocateCount", bin.PreAllocateCount},
            {"ObjectCount", bin.mCount},
            {"Idle", static_cast<int>(bin.PooledObjects.size())}};
}

std::string FieldCodec<RecycleBin>::Decode(const nlohmann::json& j, RecycleBin& out) {
    if (!j.is_object()) return "expected a pool {label, MaxItems, Template, ...}";
    // Filling a fresh bin leaves `out` untouched when a field fails. Absent keys keep their
    // defaults, and ObjectCount and Idle are not read back.
    RecycleBin bin;
    std::string error;
    auto read = [&](const char* key, auto& field) {
        if (error.empty() && j.contains(key)) {
            error = FieldCodec<std::remove_reference_t<decltype(field)>>::Decode(j[key], field);
            if (!error.empty()) error = fmt::format("{}: {}", key, error);
        }
    };
    read("label", bin.label);
    read("MaxItems", bin.MaxItems);
    read("Template", bin.Template);
    read("PoolParent", bin.PoolParent);
    read("PreAllocateCount", bin.PreAllocateCount);
    if (!error.empty()) return error;
    out = std::move(bin);
    return {};
}

void FieldCodec<RecycleBin>::Remap(RecycleBin& bin, const CloneMap& map) {
    FieldCodec<Ref<GameObject>>::Remap(bin.Template, map);
    FieldCodec<Ref<Transform>>::Remap(bin.PoolParent, map);
}

}  // namespace lintas
