#pragma once
// Reference pools of plain objects, one per type, keyed by the type's short name.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/Manager/PoolBase.h"
#include "framework/Manager/PoolMessages.h"
#include "framework/Manager/RPool.h"
#include "framework/Manager/Singleton.h"
#include "platform/core/TypeName.h"

namespace ZOLVEK::Manager {

class ReferencePool final : public Singleton<ReferencePool> {
public:
    static constexpr int MaxCount = 10000;

    // nullptr at the limit.
    template <PoolReference T>
    std::shared_ptr<T> Instantiate() {
        auto found = ReferenceMap.find(Key<T>());
        std::shared_ptr<RPool<T>> pool = found == ReferenceMap.end() ? Make<T>() : Typed<T>(found->second);
        return pool ? pool->Instantiate() : nullptr;
    }

    // With an object: back into the pool of T (made if need be). Without: releases that pool.
    template <PoolReference T>
    void Destory(std::shared_ptr<T> item = nullptr) {
        auto found = ReferenceMap.find(Key<T>());
        if (found == ReferenceMap.end()) {
            if (item) Make<T>()->Destroy(std::move(item));
        } else if (item) {
            if (std::shared_ptr<RPool<T>> pool = Typed<T>(found->second)) pool->Destroy(std::move(item));
        } else {
            PoolMessages::Released(Key<T>());
            std::shared_ptr<PoolBase> pool = std::move(found->second);
            ReferenceMap.erase(found);
            pool->Free();
        }
    }

private:
    friend class Singleton<ReferencePool>;
    ReferencePool() = default;

    template <PoolReference T>
    static constexpr std::string_view Key() {
        return bt::ShortTypeName<T>();
    }

    // nullptr (logged) when the key is taken by another type of the same short name.
    template <PoolReference T>
    static std::shared_ptr<RPool<T>> Typed(const std::shared_ptr<PoolBase>& pool) {
        std::shared_ptr<RPool<T>> typed = std::dynamic_pointer_cast<RPool<T>>(pool);
        if (!typed) PoolMessages::OtherType("ReferencePool", Key<T>(), bt::TypeName<T>());
        return typed;
    }

    template <PoolReference T>
    std::shared_ptr<RPool<T>> Make() {
        auto pool = std::make_shared<RPool<T>>();
        pool->Init(MaxCount);
        ReferenceMap.emplace(std::string(Key<T>()), pool);
        return pool;
    }

    std::map<std::string, std::shared_ptr<PoolBase>, std::less<>> ReferenceMap;
};

}  // namespace ZOLVEK::Manager
