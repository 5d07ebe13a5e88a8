#pragma once
// Plain-object singleton: created on first Instance(), lives until the world resets statics.
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>

#include "platform/core/Statics.h"
#include "platform/core/TypeName.h"
#include "platform/log/Log.h"

namespace ZOLVEK::Manager {

// T declares a private parameterless constructor and `friend class Singleton<T>;`.
template <typename T>
class Singleton {
public:
    // nullptr (after logging why) only for a T whose parameterless constructor is public or
    // missing; such a T fails the same way on every read.
    static T* Instance();

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    template <typename U>
    static auto CanConstruct(int) -> decltype(new U(), std::true_type{});
    template <typename U>
    static std::false_type CanConstruct(...);

    static constexpr bool HasNonPublicConstructor() {
        return decltype(CanConstruct<T>(0))::value && !std::is_default_constructible_v<T>;
    }

    static inline std::unique_ptr<T> _instance;
    static inline std::mutex locker;
};

template <typename T>
T* Singleton<T>::Instance() {
    std::lock_guard<std::mutex> lock(locker);
    if constexpr (!HasNonPublicConstructor()) {
        bt::Log::Error(std::string(bt::TypeName<T>()) + "No NonPublic constructor without 0 parameter");
        return nullptr;
    } else {
        if (!_instance) {
            _instance.reset(new T());
            bt::Statics::OnReset([] { _instance.reset(); });
        }
        return _instance.get();
    }
}

}  // namespace ZOLVEK::Manager
