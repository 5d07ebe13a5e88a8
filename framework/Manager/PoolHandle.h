#pragma once
// A weak handle to a pooled object for the one use it was taken in: once the object goes back to
// its pool it reads as absent, and stays so when the pool hands the object out again, so a holder
// (a toll keeping its car) never steers the object's next use. A plain bt::Handle follows the
// object through all its uses. T is bt::GameObject or a component on the pooled object itself.
#include <concepts>
#include <cstddef>
#include <cstdint>

#include "framework/Manager/PoolUse.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace ZOLVEK::Manager {

// T may be incomplete where a handle is only declared (a list of them in a header).
template <typename T>
class PoolHandle {
public:
    PoolHandle() = default;
    PoolHandle(std::nullptr_t) {}
    // The use the object is in now.
    PoolHandle(T* item) : handle(item), use(item ? PoolUse::Current(SceneObject(*item)) : 0) {}

    T* Get() const {
        T* item = handle.Get();
        return item && PoolUse::Current(SceneObject(*item)) == use ? item : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = {}; }

    friend bool operator==(const PoolHandle& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    static const bt::GameObject& SceneObject(const T& item) {
        static_assert(std::same_as<T, bt::GameObject> || std::derived_from<T, bt::Component>,
                      "a PoolHandle holds a scene object or one of its components");
        if constexpr (std::same_as<T, bt::GameObject>)
            return item;
        else
            return item.GetGameObject();
    }

    bt::Handle<T> handle;
    std::uint32_t use = 0;
};

}  // namespace ZOLVEK::Manager
