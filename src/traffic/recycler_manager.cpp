// RecyclerManager: registration of the pools and routing by label and instance id.
#include "traffic/recycler_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace lintas {

namespace {
// Routes spawn and return requests to the right pool. Awake maps lower-cased labels to pools,
// GetPooled looks a label up and notes the handed-out object's instance id, and RecycleObject
// follows that id back. Both maps hold indexes into Pools, so its order must not change while
// objects are out. The static calls reach the registry through one cached handle, which Instance
// refills by searching the world.
constexpr const char* kClass = "RecyclerManager";

Ref<RecyclerManager>& Cached() {
    static Ref<RecyclerManager> instance;
    return instance;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values other than EOF, hence the unsigned char parameter.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}
}  // namespace

RecyclerManager* RecyclerManager::Instance() {
    // The cached registry counts only while active and enabled; otherwise the world is searched
    // again.
    if (RecyclerManager* cached = Cached().get(); cached && cached->isActiveAndEnabled()) return cached;
    Cached().Reset();
    if (World* world = World::CurrentOrNull()) {
        for (Component* c : world->FindComponentsOfType(TypeOf<RecyclerManager>())) {
            Cached() = static_cast<RecyclerManager*>(c);
            break;
        }
    }
    if (!Cached()) Log::Error(fmt::format("No {} instance found in the scene", kClass));
    return Cached().get();
}

GameObject* RecyclerManager::Spawn(std::string_view label, Vector3 position, Quaternion rotation) {
    RecyclerManager* registry = Instance();
    return registry ? registry->GetPooled(label, position, rotation) : nullptr;
}

bool RecyclerManager::CanHandOut(std::string_view label) {
    // Reads the cache directly, without the search and error log of Instance. With no usable
    // registry cached the answer is true, so the caller goes on to Spawn, which does both.
    RecyclerManager* registry = Cached().get();
    if (!registry || !registry->isActiveAndEnabled()) return true;
    const auto it = registry->NameToPoolId.find(Lower(label));
    return it == registry->NameToPoolId.end() || registry->Pools[static_cast<size_t>(it->second)].CanHandOut();
}

RecycleBin* RecyclerManager::GetRecycleBin(const GameObject* obj) {
    RecyclerManager* registry = Instance();
    if (!registry || !obj) return nullptr;
    const int pool = registry->IdinstanceToPoolid(obj->instanceId());
    if (pool < 0 || pool >= static_cast<int>(registry->Pools.size())) return nullptr;
    // Points into Pools, so the result is good only until that vector is resized.
    return &registry->Pools[static_cast<size_t>(pool)];
}

void RecyclerManager::Awake() {
    Cached().Reset();
    for (size_t i = 0; i < Pools.size(); ++i) {
        RecycleBin& pool = Pools[i];
        if (pool.label.empty()) {
            Log::Warning(fmt::format(
                "[{}] Empty label detected, please specify a label for your Pools", kClass));
            continue;
        }
        const std::string key = Lower(pool.label);
        if (NameToPoolId.contains(key)) {
            Log::Warning(fmt::format(
                "[{}] Duplicated label detected ({}). Please provide diferent label names in your "
                "pools, duplicated pool will be ignored.",
                kClass, pool.label));
            continue;
        }
        // Skipped pools keep their slot: labels "Car1", "", "CAR1" and "Car2" give car1 = 0 and
        // car2 = 3, and the two in between are not pre-built.
        NameToPoolId[key] = static_cast<int>(i);
        pool.InitPool(*this);
    }
}

void RecyclerManager::OnDestroy() {
    // Another registry may be cached by now, and its handle must survive the end of this one.
    if (Cached().get() == this) Cached().Reset();
}

GameObject* RecyclerManager::GetPooled(std::string_view PoolLabel, Vector3 position,
                                       Quaternion rotation) {
    const int pool = LabetoPoolid(PoolLabel);
    if (pool < 0) return nullptr;
    GameObject* go = Pools[static_cast<size_t>(pool)].Spawn(position, rotation);
    // A reused object is already in the map, so an entry is added only at its first hand-out;
    // until then IsOnPool does not know a pre-built clone.
    if (go) InstanceidToPoolid.try_emplace(go->instanceId(), pool);
    return go;
}

int RecyclerManager::LabetoPoolid(std::string_view label) const {
    auto it = NameToPoolId.find(Lower(label));
    if (it != NameToPoolId.end()) return it->second;
    Log::Error(fmt::format("Trying to get a Pool with label: '{}' That doesn't exists!", label));
    return -1;
}

int RecyclerManager::IdinstanceToPoolid(int instanceId) const {
    auto it = InstanceidToPoolid.find(instanceId);
    return it == InstanceidToPoolid.end() ? -1 : it->second;
}

bool RecyclerManager::IsOnPool(int instanceid) const {
    const int pool = IdinstanceToPoolid(instanceid);
    // True for an object that came from a pool, whether it is out or idle at the moment.
    return pool >= 0 && pool < static_cast<int>(Pools.size());
}

void RecyclerManager::RecycleObject(GameObject* obj) {
    if (!obj) return;
    const int pool = IdinstanceToPoolid(obj->instanceId());
    if (pool < 0 || pool >= static_cast<int>(Pools.size())) return;
    Pools[static_cast<size_t>(pool)].Recycle(obj);
}

int RecyclerManager::OutCount() {
    // Clones made less clones idle: 5 made with 2 on the stack gives 3 out. A clone destroyed
    // while idle is in both numbers until its handle is dropped, so it cancels out.
    int out = 0;
    for (const RecycleBin& pool : Pools)
        out += pool.ObjectCount() - static_cast<int>(pool.PooledObjects.size());
    return out;
}

int RecyclerManager::IdleCount() {
    int idle = 0;
    for (const RecycleBin& pool : Pools) idle += static_cast<int>(pool.PooledObjects.size());
    return idle;
}

namespace ObjectPoolingExtentions {
void Recycle(GameObject* go) {
    if (RecyclerManager* registry = RecyclerManager::Instance()) registry->RecycleObject(go);
}
bool IsOnPool(const GameObject* go) {
    RecyclerManager* registry = RecyclerManager::Instance();
    return registry && go && registry->IsOnPool(go->instanceId());
}
}  // namespace ObjectPoolingExtentions

}  // namespace lintas
