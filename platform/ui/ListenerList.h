#pragma once
// Callbacks of a control (clicks, end of editing). A listener may be added with a key, any pointer
// that names its owner, so the owner can take all of its listeners off again; listeners without a
// key stay for the control's life. Listeners may add or remove listeners while they are called:
// one added during a call waits for the next one, one removed is not called any more.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace bt {

template <typename... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;

    void Add(Listener listener, const void* key = nullptr) {
        if (listener) entries.push_back({std::move(listener), key});
    }

    // A null key removes nothing: keyless listeners cannot be told apart.
    void Remove(const void* key) {
        if (!key) return;
        for (Entry& entry : entries)
            if (entry.key == key) {
                entry.listener = nullptr;
                entry.key = nullptr;
            }
        if (invoking == 0) Compact();
    }

    void Invoke(Args... args) {
        ++invoking;
        const std::size_t count = entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!entries[i].listener) continue;
            // A copy: the listener may grow the list, which moves the stored one away while it runs.
            Listener listener = entries[i].listener;
            listener(args...);
        }
        if (--invoking == 0) Compact();
    }

    int Count() const {
        int count = 0;
        for (const Entry& entry : entries) count += entry.listener ? 1 : 0;
        return count;
    }

private:
    struct Entry {
        Listener listener;
        const void* key;
    };

    void Compact() {
        std::erase_if(entries, [](const Entry& entry) { return !entry.listener; });
    }

    std::vector<Entry> entries;
    int invoking = 0;
};

}  // namespace bt
