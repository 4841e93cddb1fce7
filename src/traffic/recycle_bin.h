// RecycleBin: one labelled pool of clones of a template object. Handing out pops the most
// recently returned clone (cloning one when none is idle, up to MaxItems); taking back
// deactivates the object, strips the traffic parts a spawner added and keeps it idle at the
// origin. A plain record edited inside the RecyclerManager's list. Depends on core.
#pragma once

#include <string>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/object.h"

namespace lintas {

class Component;

class RecycleBin {
public:
    std::string label;
    int MaxItems = 0;
    Ref<GameObject> Template;
    Ref<Transform> PoolParent;
    int PreAllocateCount = 0;
    std::vector<Ref<GameObject>> PooledObjects;  // idle, last returned on top
    int mCount = 0;

    [[nodiscard]] const std::string& Label() const { return label; }
    [[nodiscard]] int ObjectCount() const { return mCount; }

    // Starts the pre-building routine on `owner` when PreAllocateCount is above 0.
    void InitPool(Component& owner);
    GameObject* Spawn(Vector3 position, Quaternion rotation);
    // Whether Spawn would hand something out: an idle object, or room to clone one.
    [[nodiscard]] bool CanHandOut() const {
        return MaxItems > 0 && (!PooledObjects.empty() || (mCount < MaxItems && Template));
    }
    void Recycle(GameObject* go);
    void ClearRecycleBin(bool destroyObjects);

private:
    GameObject* RegisterTemplate();
    GameObject* GetFromPool(Vector3 position, Quaternion rotation);
    Routine initPool();
    [[nodiscard]] bool IsIdle(const GameObject* go) const;
};

template <>
struct FieldCodec<RecycleBin> {
    static nlohmann::json Encode(const RecycleBin& bin);
    static std::string Decode(const nlohmann::json& j, RecycleBin& out);
    static void Remap(RecycleBin& bin, const CloneMap& map);
};

}  // namespace lintas
