#pragma once
// The entry queue of a pool: a ring over a vector, so taking and returning after warm-up never
// touches the heap (a deque frees and reallocates its blocks as the ring turns).
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace ZOLVEK::Manager {

enum class EntryState { Free, InUse, Gone };

template <typename E>
class PoolQueue {
public:
    int Count() const { return static_cast<int>(count); }

    void Enqueue(E entry) {
        if (count == slots.size()) Grow();
        slots[(head + count) % slots.size()] = std::move(entry);
        ++count;
    }

    // One turn through the queue: the first entry `state` calls Free comes out into `found`,
    // entries in use go back to the end in their order, gone ones are dropped.
    template <typename State>
    bool TakeFirstFree(E& found, State state) {
        for (size_t turns = count; turns > 0; --turns) {
            E entry = Dequeue();
            switch (state(entry)) {
                case EntryState::Free:
                    found = std::move(entry);
                    return true;
                case EntryState::InUse:
                    Enqueue(std::move(entry));
                    break;
                case EntryState::Gone:
                    break;
            }
        }
        return false;
    }

    template <typename Visit>
    void ForEach(Visit visit) const {
        for (size_t i = 0; i < count; ++i) visit(slots[(head + i) % slots.size()]);
    }

    // Keeps the capacity for the next round.
    void Clear() {
        while (count > 0) Dequeue();
        head = 0;
    }

private:
    E Dequeue() {
        E entry = std::move(slots[head]);
        slots[head] = E{};
        head = (head + 1) % slots.size();
        --count;
        return entry;
    }

    void Grow() {
        std::vector<E> bigger(std::max<size_t>(16, slots.size() * 2));
        for (size_t i = 0; i < count; ++i) bigger[i] = std::move(slots[(head + i) % slots.size()]);
        slots.swap(bigger);
        head = 0;
    }

    std::vector<E> slots;
    size_t head = 0;
    size_t count = 0;
};

}  // namespace ZOLVEK::Manager
