#pragma once
// Keeps the trigger contacts from one physics step to the next and calls the trigger hooks of the
// components on both objects: entered on the first step of an overlap, staying on every later step,
// exited on the first step without it. A collider that leaves (disabled, its object deactivated or
// destroyed) ends its contacts at once, while it can still be named to the other side.
// Hooks go to components that are active and enabled. A hook may change the scene: every call
// first checks that both colliders are still the ones that met.
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"

namespace bt {

class Collider;
class World;

class TriggerTracker {
public:
    explicit TriggerTracker(World& world);

    // A pair overlapping in this step; Deliver compares the step's pairs with the last step's.
    void Touching(Collider& a, Collider& b);
    // Keeps the last step's pairs for which stillTouching(a, b) says so, without testing them again.
    // A kept pair nobody hears going on rests apart and costs nothing per step, until `stirred` says
    // a collider of a resting pair may have changed or a component came that may hear it.
    template <typename Keep>
    void CarryOver(Keep stillTouching, bool stirred) {
        const bool componentsCame = ComponentsCameSinceResting();
        if (!resting.empty() && (stirred || componentsCame)) {
            for (size_t k = 0; k < resting.size();)
                if (componentsCame || !stillTouching(*resting[k].a, *resting[k].b))
                    woken.push_back(TakeResting(k));
                else
                    ++k;
            TakeBackWoken();
        }
        size_t kept = 0;
        for (const Pair& pair : active) {
            if (!stillTouching(*pair.a, *pair.b)) {
                active[kept++] = pair;
            } else if (Heard(pair)) {
                current.push_back(pair);
                active[kept++] = pair;
            } else {
                Rest(pair);
            }
        }
        active.resize(kept);
        carried = current.size();
    }
    void Deliver();
    void Leave(Collider& collider);
    int ContactCount() const { return static_cast<int>(active.size() + resting.size()); }

private:
    enum class Call : std::uint8_t { Entered, Staying, Exited };
    static constexpr std::uint8_t HeardByA = 1;
    static constexpr std::uint8_t HeardByB = 2;
    struct Pair {
        std::uint64_t key;  // both serials, lower first: equal keys are the same meeting
        Collider* a;
        Collider* b;
        std::uint8_t heard;  // which sides were told of the entry
    };
    struct Event {
        Call call;
        std::uint8_t heard;
        std::uint64_t key;
        ObjectId a, b;
        std::uint32_t serialA, serialB;
        Collider* colliderA;
        Collider* colliderB;
        // Leaves() when the event was made: while no collider left since, both are still there.
        std::uint64_t leavesThen;
    };
    // One side of an event: the collider told and the other one.
    struct Side {
        ObjectId self, other;
        std::uint32_t selfSerial, otherSerial;
        Collider* own;
        Collider* otherCollider;
    };

    static std::uint64_t KeyOf(const Collider& a, const Collider& b);
    static bool ByKey(const Pair& x, const Pair& y) { return x.key < y.key; }
    static bool Heard(const Pair& pair);  // whether a component on either side may hear it go on
    // Whether components were attached anywhere since the last call: a resting pair may have a
    // listener now.
    bool ComponentsCameSinceResting();
    void Rest(const Pair& pair);
    Pair TakeResting(size_t index);
    void TakeBackWoken();  // into active, in key order
    Event MakeEvent(Call call, const Pair& pair) const;
    Pair* FindActive(std::uint64_t key);
    Collider* StillThere(ObjectId id, std::uint32_t serial) const;
    void Dispatch(const Event& event);
    void Notify(Call call, const Side& side, std::uint64_t leavesThen);

    World& world;
    std::vector<Pair> active;   // sorted by key
    std::vector<Pair> current;  // this step's, until Deliver
    size_t carried = 0;         // how many at the front of current CarryOver kept, in order
    std::vector<Pair> merged;
    std::vector<Pair> resting;  // carried over unheard, in no order; out of active and current
    std::vector<Pair> woken;    // resting ones going back into active
    std::uint64_t attachedWhenRested = 0;  // World::ComponentsAttached() when the resting were judged
    std::vector<Event> events;
    std::vector<Event> endings;
    // Colliders that left so far. A collider leaves before it or its object goes, so while this
    // stands still no hook has taken away anything an event names, and the checks can wait.
    std::uint64_t leaves = 0;  // a stack: a leave inside a hook of another leave adds on top
};

}  // namespace bt
