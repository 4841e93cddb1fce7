// IPooled: hooks a component of a pooled object may implement, told when the pool hands
// the object out (after it is placed and activated) and before it takes it back.
// LiveComponent: a component of the object that is not waiting for its end-of-frame
// destruction, for pooled objects handed out again in the frame they were returned.
// Depends on core.
#pragma once

#include "platform/core/object.h"

namespace lintas {

class IPooled {
public:
    virtual ~IPooled() = default;
    virtual void OnSpawn() = 0;
    virtual void OnRecycle() = 0;
};

// The first component of `go` itself that implements IPooled, or null.
IPooled* PooledHooks(const GameObject& go);

template <class T>
T* LiveComponent(const GameObject& go) {
    for (T* c : go.GetComponents<T>())
        if (!c->destroyQueued()) return c;
    return nullptr;
}

}  // namespace lintas
