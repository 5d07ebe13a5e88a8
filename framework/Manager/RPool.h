#pragma once
// A pool of plain objects: the same queue rules as the scene-object pools, with `active` in place
// of the scene object's active flag. Objects are shared, so a Free drops the pool's hold on them
// while whoever still uses one keeps it.
#include <concepts>
#include <memory>

#include "framework/Manager/PoolBase.h"
#include "framework/Manager/PoolMessages.h"
#include "framework/Manager/PoolQueue.h"
#include "framework/Manager/ReferenceBase.h"

namespace ZOLVEK::Manager {

template <typename T>
concept PoolReference = std::derived_from<T, ReferenceBase> && std::default_initializable<T>;

template <PoolReference T>
class RPool final : public PoolBase {
public:
    RPool& Init(int maxCount) {
        rpool.Clear();
        this->maxCount = maxCount;
        return *this;
    }

    // A free one woken again, else a new one; nullptr at the limit.
    std::shared_ptr<T> Instantiate() {
        std::shared_ptr<T> found;
        if (!TryGetFree(found) || found) return found;
        auto made = std::make_shared<T>();
        rpool.Enqueue(made);
        made->Wake();
        return made;
    }

    void Destroy(std::shared_ptr<T> item) {
        if (!item) return;
        item->Recycle();
        rpool.Enqueue(std::move(item));
    }

    void Free() override {
        rpool.Clear();
        maxCount = 0;
    }

private:
    bool TryGetFree(std::shared_ptr<T>& found) {
        if (rpool.TakeFirstFree(found, [](const std::shared_ptr<T>& queued) {
                return queued->active ? EntryState::InUse : EntryState::Free;
            })) {
            found->Wake();
            return true;
        }
        if (rpool.Count() < maxCount) return true;
        PoolMessages::ReferencePoolFull();
        return false;
    }

    PoolQueue<std::shared_ptr<T>> rpool;
};

}  // namespace ZOLVEK::Manager
