#include "framework/Manager/PoolUse.h"

#include <vector>

#include "platform/core/Statics.h"

namespace ZOLVEK::Manager::PoolUse {

namespace {

// By the object's slot in the world, so a take or a return after warm-up touches no heap; the
// generation tells a slot's earlier object from its current one.
struct Entry {
    std::uint32_t generation = 0;
    std::uint32_t use = 0;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    static bool resetRegistered = false;
    // The next world numbers its slots afresh.
    if (!resetRegistered) {
        resetRegistered = true;
        bt::Statics::OnReset([] {
            entries.clear();
            resetRegistered = false;
        });
    }
    return entries;
}

}  // namespace

std::uint32_t Current(const bt::GameObject& object) {
    const bt::ObjectId id = object.Id();
    const std::vector<Entry>& entries = Entries();
    if (id.index >= entries.size() || entries[id.index].generation != id.generation) return 0;
    return entries[id.index].use;
}

void Next(const bt::GameObject& object) {
    const bt::ObjectId id = object.Id();
    std::vector<Entry>& entries = Entries();
    if (id.index >= entries.size()) entries.resize(id.index + 1);
    Entry& entry = entries[id.index];
    if (entry.generation != id.generation) entry = {id.generation, 0};
    ++entry.use;
}

}  // namespace ZOLVEK::Manager::PoolUse
