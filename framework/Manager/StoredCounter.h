#pragma once
// An int kept in the stored settings under a fixed key, whose listeners hear every write: the shared
// core of the level and money counters.
#include <deque>
#include <limits>
#include <string_view>

#include "framework/Callback.h"
#include "framework/PlayerPrefsHelp.h"

namespace ZOLVEK::Manager {

class StoredCounter {
public:
    using Listener = Callback<void(int)>;

    // Reads the stored value, 0 when absent. The game only counts up from 0, so a negative stored
    // value is read as 0, with a warning. `key` must outlive the counter (a constant).
    explicit StoredCounter(std::string_view key)
        : key(key), value(PlayerPrefsHelp::GetInt(key, 0, 0, std::numeric_limits<int>::max())) {}

    int Value() const { return value; }
    // No test for an unchanged value: it notifies too. A listener may write again; what is stored is
    // the value after all of them ran.
    void Set(int newValue) {
        value = newValue;
        // Listeners that register during the call hear of the next write, not this one.
        const size_t count = listeners.size();
        for (size_t i = 0; i < count; ++i) listeners[i](newValue);
        PlayerPrefsHelp::Save(key, value);
    }
    // Calls the listener at once with the current value, then keeps it.
    void Regist(const Listener& listener) {
        if (!listener) return;
        listener(value);
        listeners.push_back(listener);
    }

private:
    std::string_view key;
    int value;
    // A deque keeps listeners in place while one of them registers another.
    std::deque<Listener> listeners;
};

}  // namespace ZOLVEK::Manager
