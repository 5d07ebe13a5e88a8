#pragma once
// An observable value: listeners hear (before, after) on every real change, before the value is
// stored, and (current, current) once when they register.
#include <vector>

#include "framework/Callback.h"

template <typename T>
class Changeable {
public:
    using Listener = Callback<void(T, T)>;

    Changeable() = default;
    explicit Changeable(T initial) : value(initial) {}

    T Value() const { return value; }
    void SetValue(T newValue) {
        if (value == newValue) return;
        // Index walk over the live list: a listener may register or remove others while called.
        for (size_t i = 0; i < onValueChange.size(); ++i) {
            Listener listener = onValueChange[i];
            if (listener) listener(value, newValue);
        }
        value = newValue;
    }

    void Regist(const Listener& listener) {
        if (listener) listener(value, value);
        onValueChange.push_back(listener);
    }
    void Remove(const Listener& listener) {
        for (size_t i = onValueChange.size(); i-- > 0;)
            if (onValueChange[i] == listener) {
                onValueChange.erase(onValueChange.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    void Clear() { onValueChange.clear(); }
    int ListenerCount() const { return static_cast<int>(onValueChange.size()); }

private:
    T value{};
    std::vector<Listener> onValueChange;
};
