#pragma once
// A fixed tree of boxes over a mesh's triangles, so a ray looks at the few triangles near its path.
// Built once for a set of triangles; when only the vertices move (a mound dug into, its object
// moved) Refit measures the boxes again and keeps the tree, which costs no allocation. When a few
// vertices move, RefitAround measures only the leaves that hold them and the boxes above those.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/RayBox.h"

namespace bt {

class TriangleTree {
public:
    // triangles: three vertex indices each, all within vertices.
    void Build(std::span<const Vector3> vertices, std::span<const int> triangles);
    // The same triangles over moved vertices.
    void Refit(std::span<const Vector3> vertices, std::span<const int> triangles);
    // The same, where only the vertices listed in `moved` moved since the tree was last fitted.
    void RefitAround(std::span<const Vector3> vertices, std::span<const int> triangles, std::span<const int> moved);
    void Clear();

    // visit(triangle, reach) for each triangle in a box the ray meets within reach, nearer boxes
    // first; the visit may shorten reach. direction is unit length.
    template <typename Visit>
    void CastRay(const Vector3& origin, const Vector3& direction, float reach, Visit visit) const;

private:
    static constexpr int LeafSize = 4;
    struct Node {
        Vector3 lo, hi;
        int first = 0;  // a leaf's first place in order; otherwise its left child (the right follows)
        int count = 0;  // triangles of a leaf, 0 for a node with children
    };

    void BuildNode(int at, std::span<const Vector3> vertices, std::span<const int> triangles, int first,
                   int count);
    void FitLeaf(Node& node, std::span<const Vector3> vertices, std::span<const int> triangles) const;

    void Refit(Node& node, std::span<const Vector3> vertices, std::span<const int> triangles) const;
    // Parents and the leaves of each vertex, for RefitAround.
    void MapLeaves(std::span<const int> triangles, int vertexCount);

    std::vector<Node> nodes;
    std::vector<int> parents;     // by node; -1 for the root
    std::vector<int> leafStart;   // leaves[leafStart[v]] up to leaves[leafStart[v + 1]] hold vertex v
    std::vector<int> leaves;
    std::vector<int> stale;       // nodes to measure again, in RefitAround
    std::vector<std::uint8_t> isStale;  // by node
    std::vector<int> order;  // triangle numbers, grouped by leaf
    std::vector<Vector3> centres;
    struct Pending {
        int node;
        float entry;
    };
    mutable std::vector<Pending> stack;
};

template <typename Visit>
void TriangleTree::CastRay(const Vector3& origin, const Vector3& direction, float reach, Visit visit) const {
    if (nodes.empty()) return;
    const Vector3 inverse{1.0f / direction.x, 1.0f / direction.y, 1.0f / direction.z};
    const float rootEntry = RayBoxEntry(origin, inverse, reach, nodes[0].lo, nodes[0].hi);
    if (rootEntry < 0.0f) return;
    const size_t base = stack.size();
    stack.push_back({0, rootEntry});
    while (stack.size() > base) {
        const Pending pending = stack.back();
        stack.pop_back();
        if (pending.entry > reach) continue;
        const Node& node = nodes[static_cast<size_t>(pending.node)];
        if (node.count > 0) {
            for (int k = 0; k < node.count; ++k) visit(order[static_cast<size_t>(node.first + k)], reach);
            continue;
        }
        const Node& left = nodes[static_cast<size_t>(node.first)];
        const Node& right = nodes[static_cast<size_t>(node.first + 1)];
        Pending near{node.first, RayBoxEntry(origin, inverse, reach, left.lo, left.hi)};
        Pending far{node.first + 1, RayBoxEntry(origin, inverse, reach, right.lo, right.hi)};
        if (far.entry >= 0.0f && (near.entry < 0.0f || far.entry < near.entry)) std::swap(near, far);
        if (far.entry >= 0.0f) stack.push_back(far);
        if (near.entry >= 0.0f) stack.push_back(near);
    }
}

}  // namespace bt
