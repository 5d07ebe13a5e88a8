#pragma once
// Finds the pairs of colliders whose world boxes overlap: sweep and prune along x. The proxies stay
// sorted from step to step, so the insertion sort that keeps them so does little work, and the
// order only depends on what happened before, which keeps runs repeatable.
#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/Shape.h"

namespace bt {

class Collider;
class Rigidbody;

// One collider as this step sees it.
struct Proxy {
    Collider* collider = nullptr;  // nullptr once it left; dropped at the next Sync
    Rigidbody* body = nullptr;
    WorldShape shape;
    Vector3 lo;  // the shape's world box, grown by the contact margin
    Vector3 hi;
    int layer = 0;
    bool trigger = false;
    bool blocksBodies = true;
    // Same shape, layer, flags and body as in the last step.
    bool unchanged = false;
    bool fresh = true;  // no last step to compare with
};

class BroadPhase {
public:
    BroadPhase();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    // Drops the proxies of colliders that left and takes in the new ones.
    void Sync();
    std::vector<Proxy>& Proxies() { return proxies; }
    // Call after the boxes changed; then ForEachOverlap visits pairs (i, j), i < j, in sweep order.
    void Sort();

    template <typename Visit>
    void ForEachOverlap(Visit visit) const {
        const size_t count = proxies.size();
        for (size_t i = 0; i < count; ++i) {
            const Proxy& p = proxies[i];
            for (size_t j = i + 1; j < count && proxies[j].lo.x <= p.hi.x; ++j) {
                const Proxy& q = proxies[j];
                if (p.lo.y <= q.hi.y && q.lo.y <= p.hi.y && p.lo.z <= q.hi.z && q.lo.z <= p.hi.z)
                    visit(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j));
            }
        }
    }

private:
    std::vector<Proxy> proxies;
    std::vector<Collider*> added;
};

}  // namespace bt
