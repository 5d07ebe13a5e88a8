#pragma once
// Common ground of the scene-object, component and reference pools.
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace ZOLVEK::Manager {

class PoolBase {
public:
    PoolBase() = default;
    PoolBase(const PoolBase&) = delete;
    PoolBase& operator=(const PoolBase&) = delete;
    virtual ~PoolBase() = default;

    // Lets go of everything the pool keeps; the pool refuses to make anything afterwards.
    virtual void Free() = 0;

protected:
    // Parent of the parked objects; empty for reference pools.
    bt::Handle<bt::GameObject> poolParent;
    // Limit on queue entries, repeats included.
    int maxCount = 0;
};

}  // namespace ZOLVEK::Manager
