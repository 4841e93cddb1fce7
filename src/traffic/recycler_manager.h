// RecyclerManager: the scene's registry of labelled pools. Traffic spawners ask it for an
// object by label; drivers and self-returning effects hand objects back through it, and it
// sends each to the pool that made it. Labels match without regard to case. A new registry
// replaces the cached one, so each driving scene uses its own. Depends on recycle_bin.h.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "traffic/recycle_bin.h"

namespace lintas {

class RecyclerManager final : public Component {
public:
    std::vector<RecycleBin> Pools;
    std::unordered_map<int, int> InstanceidToPoolid;
    std::unordered_map<std::string, int> NameToPoolId;

    // The registry of the loaded scenes (the first active one), or null with an error logged.
    static RecyclerManager* Instance();
    static GameObject* Spawn(std::string_view label, Vector3 position, Quaternion rotation);
    static RecycleBin* GetRecycleBin(const GameObject* obj);
    // False only when the pool of that label is known and has nothing to hand out, so a
    // spawner can skip its costlier tests; an unknown label is left for Spawn to report.
    static bool CanHandOut(std::string_view label);

    GameObject* GetPooled(std::string_view PoolLabel, Vector3 position, Quaternion rotation);
    [[nodiscard]] int LabetoPoolid(std::string_view label) const;
    [[nodiscard]] int IdinstanceToPoolid(int instanceId) const;
    [[nodiscard]] bool IsOnPool(int instanceid) const;
    void RecycleObject(GameObject* obj);

    // Objects out of all pools and idle in them, for the console and the benchmark.
    [[nodiscard]] int OutCount();
    [[nodiscard]] int IdleCount();

    void Awake() override;
    void OnDestroy() override;
};

// Shortcuts on any object.
namespace ObjectPoolingExtentions {
void Recycle(GameObject* go);
bool IsOnPool(const GameObject* go);
}  // namespace ObjectPoolingExtentions

}  // namespace lintas
