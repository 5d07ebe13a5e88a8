#pragma once
// Finds the pairs of colliders whose world boxes overlap, through BoxTrees of their boxes grown by
// Margin, so a collider that moves less than that costs one containment test. The pairs of grown
// boxes that overlap are kept from step to step; only a collider whose grown box had to move asks
// the trees for its pairs again. Colliders on bodies
// and static ones keep separate trees: a ground that spans the level would otherwise sit above
// every small box and make every query look into it. Only proxies marked
// active are looked at: a pair of two settled ones stands as it was. Pairs come
// out ordered by the proxies' places, which follow registration, so the order never depends on
// addresses or on the trees' shapes, and runs stay repeatable. Ray casts walk the same trees.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/BoxTree.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Shape.h"

namespace bt {

class Collider;
class Rigidbody;

// One collider as this step sees it.
struct Proxy {
    Collider* collider = nullptr;  // nullptr once it left; dropped at the next Sync
    Rigidbody* body = nullptr;
    WorldShape shape;
    ShapeKey key;                    // what shape was made of, with the transform's version
    std::uint32_t transformVersion = 0;
    Vector3 lo;  // the shape's world box, grown by the contact margin
    Vector3 hi;
    int layer = 0;
    int leaf = BoxTree::None;  // its box in its tree, once placed
    bool moves = false;        // its tree is the one of colliders on bodies
    bool replaced = false;     // its grown box changed: its pairs are to be found again
    bool trigger = false;
    bool blocksBodies = true;
    // Same shape, layer, flags and body as in the last step.
    bool unchanged = false;
    bool fresh = true;  // no last step to compare with
    bool active = true;  // its pairs are to be found in this step
};

class BroadPhase {
public:
    // How far a box may move before its place in the tree has to change.
    static constexpr float Margin = 0.2f;

    BroadPhase();

    void Add(Collider& collider);
    // Takes the collider out of the tree at once, so queries stop seeing it before the next Sync.
    void Remove(Collider& collider);
    // Drops the proxies of colliders that left and takes in the new ones, which are placed in the
    // tree by their first Place; true when anything came or went.
    bool Sync();
    std::vector<Proxy>& Proxies() { return proxies; }
    const std::vector<Proxy>& Proxies() const { return proxies; }
    // Makes the proxy's place in the tree hold lo..hi on layer; moves says whether it is on a body,
    // ahead where it is heading (a new place reaches that far, so a flying body keeps it longer).
    void Place(std::uint32_t index, const Vector3& lo, const Vector3& hi, int layer, bool moves,
               const Vector3& ahead = {});

    // visit(i, j), i < j, for every pair of proxies whose boxes (lo..hi) overlap and of which at
    // least one is active, ordered by i and then j.
    template <typename Visit>
    void ForEachOverlap(Visit visit);
    // visit(index, reach) for every proxy on a layer of layerMask (as last placed) whose place in the
    // tree the ray meets within reach; see BoxTree::CastRay.
    template <typename Visit>
    void CastRay(const Vector3& origin, const Vector3& direction, float reach, std::uint32_t layerMask,
                 Visit visit) const {
        auto shared = [&](std::uint32_t index, float& treeReach) {
            visit(index, reach);
            treeReach = reach;
        };
        still.CastRay(origin, direction, reach, layerMask, shared);
        moving.CastRay(origin, direction, reach, layerMask, shared);
    }

private:
    // Brings the pairs of grown boxes up to date with the boxes that were replaced.
    void RefreshPairs();
    BoxTree& TreeOf(const Proxy& proxy) { return proxy.moves ? moving : still; }

    std::vector<Proxy> proxies;
    std::vector<Collider*> added;
    BoxTree still{Margin};
    BoxTree moving{Margin};
    // Pairs of places whose grown boxes overlap, the lower place in the high half, sorted: the order
    // of i, then j.
    std::vector<std::uint64_t> pairs;
    std::vector<std::uint64_t> found;  // this step's new pairs
    std::vector<std::uint64_t> merged;
    std::vector<std::uint32_t> renumbered;
    bool anyReplaced = false;
    bool leftSinceSync = false;
};

template <typename Visit>
void BroadPhase::ForEachOverlap(Visit visit) {
    if (anyReplaced) RefreshPairs();
    for (const std::uint64_t pair : pairs) {
        const auto i = static_cast<std::uint32_t>(pair >> 32);
        const auto j = static_cast<std::uint32_t>(pair & 0xffffffffu);
        const Proxy& p = proxies[i];
        const Proxy& q = proxies[j];
        if (!p.active && !q.active) continue;
        if (p.lo.x <= q.hi.x && q.lo.x <= p.hi.x && p.lo.y <= q.hi.y && q.lo.y <= p.hi.y && p.lo.z <= q.hi.z &&
            q.lo.z <= p.hi.z)
            visit(i, j);
    }
}

}  // namespace bt
