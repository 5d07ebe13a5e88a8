#pragma once
// A tree of axis-aligned boxes that changes as they move: each leaf holds a box grown by a margin,
// so something that moves a little stays inside its leaf and costs nothing; only one that leaves
// it is taken out and put back in where it adds the least surface. Rotations on the way up keep
// the two sides of every node within one level of each other, so queries stay near log n.
// Leaves carry a number of the caller's choosing; what a query visits in which order depends on the
// tree's shape, so callers that need a fixed order sort what they collect.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/RayBox.h"

namespace bt {

class BoxTree {
public:
    static constexpr int None = -1;

    explicit BoxTree(float margin) : margin(margin) {}

    // A leaf around lo..hi grown by the margin, and stretched by ahead (where the box is heading);
    // returns its handle.
    int Insert(const Vector3& lo, const Vector3& hi, std::uint32_t item, const Vector3& ahead = {});
    void Remove(int leaf);
    // True when lo..hi left the leaf's grown box, which then moves to fit it again.
    bool Move(int leaf, const Vector3& lo, const Vector3& hi, const Vector3& ahead = {});
    void SetItem(int leaf, std::uint32_t item) { nodes[static_cast<size_t>(leaf)].item = item; }
    // Bits a ray cast can ask for (layers), gathered up the tree so casts skip whole branches
    // without them. A new leaf has every bit.
    void SetMask(int leaf, std::uint32_t mask);
    std::uint32_t Item(int leaf) const { return nodes[static_cast<size_t>(leaf)].item; }
    // The grown box the leaf holds.
    void LeafBox(int leaf, Vector3& lo, Vector3& hi) const;
    int Height() const { return root == None ? 0 : nodes[static_cast<size_t>(root)].height + 1; }

    // visit(item) for every leaf whose grown box meets lo..hi (touching counts).
    template <typename Visit>
    void Query(const Vector3& lo, const Vector3& hi, Visit visit) const;
    // visit(item, reach) for every leaf with a bit of filter whose grown box the ray meets within
    // reach; the visit may shorten reach to prune what lies beyond. direction need not be unit
    // length; reach is in its lengths.
    template <typename Visit>
    void CastRay(const Vector3& origin, const Vector3& direction, float reach, std::uint32_t filter,
                 Visit visit) const;

private:
    struct Node {
        Vector3 lo, hi;
        int parent = None;
        int left = None;  // None for a leaf
        int right = None;
        int height = 0;  // 0 for a leaf; also the link of the free list while unused
        std::uint32_t item = 0;
        std::uint32_t mask = ~0u;
        bool IsLeaf() const { return left == None; }
    };

    void Grow(int leaf, const Vector3& lo, const Vector3& hi, const Vector3& ahead);
    int Allocate();
    void Free(int node);
    void InsertLeaf(int leaf);
    void RemoveLeaf(int leaf);
    // Refits boxes and heights from node to the root, rotating where one side grew too tall.
    void Repair(int node);
    int Balance(int node);
    void Refit(int node);

    float margin;
    std::vector<Node> nodes;
    int root = None;
    int freeList = None;
    struct Pending {
        int node;
        float entry;  // where a ray enters its box
    };
    // Shared by nested queries: each works above the depth it found, so a visit may query again.
    mutable std::vector<Pending> stack;
};

template <typename Visit>
void BoxTree::Query(const Vector3& lo, const Vector3& hi, Visit visit) const {
    if (root == None) return;
    const size_t base = stack.size();
    stack.push_back({root, 0.0f});
    while (stack.size() > base) {
        const Node& node = nodes[static_cast<size_t>(stack.back().node)];
        stack.pop_back();
        if (node.lo.x > hi.x || node.hi.x < lo.x || node.lo.y > hi.y || node.hi.y < lo.y || node.lo.z > hi.z ||
            node.hi.z < lo.z)
            continue;
        if (node.IsLeaf()) {
            visit(node.item);
        } else {
            stack.push_back({node.left, 0.0f});
            stack.push_back({node.right, 0.0f});
        }
    }
}

template <typename Visit>
void BoxTree::CastRay(const Vector3& origin, const Vector3& direction, float reach, std::uint32_t filter,
                      Visit visit) const {
    if (root == None || !(nodes[static_cast<size_t>(root)].mask & filter)) return;
    const Vector3 inverse{1.0f / direction.x, 1.0f / direction.y, 1.0f / direction.z};
    const float rootEntry = RayBoxEntry(origin, inverse, reach, nodes[static_cast<size_t>(root)].lo,
                                     nodes[static_cast<size_t>(root)].hi);
    if (rootEntry < 0.0f) return;
    const size_t base = stack.size();
    stack.push_back({root, rootEntry});
    while (stack.size() > base) {
        const Pending pending = stack.back();
        stack.pop_back();
        if (pending.entry > reach) continue;  // something nearer was found since it was pushed
        const Node& node = nodes[static_cast<size_t>(pending.node)];
        if (node.IsLeaf()) {
            visit(node.item, reach);
            continue;
        }
        const Node& left = nodes[static_cast<size_t>(node.left)];
        const Node& right = nodes[static_cast<size_t>(node.right)];
        Pending near{node.left, left.mask & filter ? RayBoxEntry(origin, inverse, reach, left.lo, left.hi) : -1.0f};
        Pending far{node.right,
                    right.mask & filter ? RayBoxEntry(origin, inverse, reach, right.lo, right.hi) : -1.0f};
        if (far.entry >= 0.0f && (near.entry < 0.0f || far.entry < near.entry)) std::swap(near, far);
        // The nearer side on top, so its hits prune the farther one.
        if (far.entry >= 0.0f) stack.push_back(far);
        if (near.entry >= 0.0f) stack.push_back(near);
    }
}

}  // namespace bt
