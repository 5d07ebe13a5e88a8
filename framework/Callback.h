#pragma once
// A callable with an identity, so a listener registered as a callback can be removed again by
// passing the same callback: a member function bound to its object, a plain function, or a
// lambda under a key the caller chooses.
#include <cstring>
#include <functional>
#include <utility>

template <typename Signature>
class Callback;

template <typename R, typename... Args>
class Callback<R(Args...)> {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    Callback(R (*function)(Args...)) : call(function), target(reinterpret_cast<const void*>(function)) {}

    template <typename T>
    static Callback Bind(T* object, R (T::*method)(Args...)) {
        Callback c;
        c.call = [object, method](Args... args) { return (object->*method)(std::forward<Args>(args)...); };
        c.target = object;
        static_assert(sizeof(method) <= sizeof(c.methodBytes));
        std::memcpy(c.methodBytes, &method, sizeof(method));
        return c;
    }
    // A lambda is known by `key` (usually the object that owns it) plus `slot`, to tell
    // several lambdas of one owner apart.
    template <typename F>
    static Callback Keyed(const void* key, F&& function, int slot = 0) {
        Callback c;
        c.call = std::forward<F>(function);
        c.target = key;
        std::memcpy(c.methodBytes, &slot, sizeof(slot));
        return c;
    }

    explicit operator bool() const { return static_cast<bool>(call); }
    R operator()(Args... args) const { return call(std::forward<Args>(args)...); }

    friend bool operator==(const Callback& a, const Callback& b) {
        return a.target == b.target && std::memcmp(a.methodBytes, b.methodBytes, sizeof(a.methodBytes)) == 0 &&
               static_cast<bool>(a.call) == static_cast<bool>(b.call);
    }

private:
    std::function<R(Args...)> call;
    const void* target = nullptr;
    unsigned char methodBytes[2 * sizeof(void*)] = {};
};
