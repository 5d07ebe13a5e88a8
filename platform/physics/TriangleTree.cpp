/*
 * Sorts a mesh's triangle numbers into a binary tree by splitting them in halves, then keeps the
 * boxes of its nodes in step with moved vertices. Build fills order and nodes, and MapLeaves then
 * derives from them the links from vertices to leaves and from nodes to parents that RefitAround
 * climbs. Both refits change only the boxes, so they need the same triangle list that Build was
 * given. A child's index is higher than its parent's, and the refits rely on that to measure
 * children first.
 */
#include "platform/physics/TriangleTree.h"

#include <algorithm>
#include <functional>

namespace bt {

void TriangleTree::Clear() {
    nodes.clear();
    order.clear();
}

void TriangleTree::Build(std::span<const Vector3> vertices, std::span<const int> triangles) {
    // Whole triangles only: one or two indices left over at the end are ignored.
    const int count = static_cast<int>(triangles.size() / 3);
    nodes.clear();
    order.resize(static_cast<size_t>(count));
    centres.resize(static_cast<size_t>(count));
    for (int t = 0; t < count; ++t) {
        order[static_cast<size_t>(t)] = t;
        const int* corner = &triangles[static_cast<size_t>(t) * 3];
        centres[static_cast<size_t>(t)] = (vertices[static_cast<size_t>(corner[0])] +
                                           vertices[static_cast<size_t>(corner[1])] +
                                           vertices[static_cast<size_t>(corner[2])]) *
                                          (1.0f / 3.0f);
    }
    if (count == 0) return;
    // Leaves hold at least one triangle, and a tree of n leaves has 2n - 1 nodes.
    nodes.reserve(static_cast<size_t>(2 * count));
    nodes.emplace_back();
    // Ten triangles split into 5 and 5, and each 5 into 2 and 3, which gives four leaves and seven
    // nodes.
    BuildNode(0, vertices, triangles, 0, count);
    MapLeaves(triangles, static_cast<int>(vertices.size()));
}

// Inverts the tree in two passes over the leaves. If vertex 0 is named twice and vertex 1 once,
// the counts make leafStart 0, 2, 1 and the running sum makes it 0, 2, 3: places 0 and 1 belong to
// vertex 0, place 2 to vertex 1.
void TriangleTree::MapLeaves(std::span<const int> triangles, int vertexCount) {
    parents.assign(nodes.size(), -1);
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].count == 0) {
            parents[static_cast<size_t>(nodes[i].first)] = static_cast<int>(i);
            parents[static_cast<size_t>(nodes[i].first) + 1] = static_cast<int>(i);
        }
    // Counted, then placed; a vertex shared by triangles of one leaf names it more than once.
    leafStart.assign(static_cast<size_t>(vertexCount) + 1, 0);
    // Both passes go through this one walk, so they meet the same corners. The test on count skips
    // nodes with children, whose first is a node index and not a place in order.
    auto eachCorner = [&](auto take) {
        for (size_t i = 0; i < nodes.size(); ++i)
            for (int k = nodes[i].first; nodes[i].count > 0 && k < nodes[i].first + nodes[i].count; ++k)
                for (int v = 0; v < 3; ++v)
                    take(triangles[static_cast<size_t>(order[static_cast<size_t>(k)]) * 3 + static_cast<size_t>(v)],
                         static_cast<int>(i));
    };
    // Counted one place further on, so that the running sum leaves each vertex's start, not its
    // end, at its own index.
    eachCorner([&](int vertex, int) { ++leafStart[static_cast<size_t>(vertex) + 1]; });
    for (size_t v = 1; v < leafStart.size(); ++v) leafStart[v] += leafStart[v - 1];
    leaves.resize(static_cast<size_t>(leafStart.back()));
    // A moving copy of the starts, as leafStart itself must stay intact for later lookups. The
    // last entry is the total and belongs to no vertex.
    std::vector<int> next(leafStart.begin(), leafStart.end() - 1);
    eachCorner([&](int vertex, int leaf) { leaves[static_cast<size_t>(next[static_cast<size_t>(vertex)]++)] = leaf; });
    // Between calls of RefitAround the marks are all zero and stale is empty. A node is listed at
    // most once, so this reserve is enough for any call.
    isStale.assign(nodes.size(), 0);
    stale.clear();
    stale.reserve(nodes.size());
}

// Splits the triangles at the middle of their centres along the longest side, down to small leaves.
void TriangleTree::BuildNode(int at, std::span<const Vector3> vertices, std::span<const int> triangles, int first,
                             int count) {
    if (count <= LeafSize) {
        Node& leaf = nodes[static_cast<size_t>(at)];
        leaf.first = first;
        leaf.count = count;
        FitLeaf(leaf, vertices, triangles);
        return;
    }
    // The spread is measured over centres, not corners, because the centres are what the split
    // compares.
    Vector3 lo = centres[static_cast<size_t>(order[static_cast<size_t>(first)])];
    Vector3 hi = lo;
    for (int k = first; k < first + count; ++k) {
        lo = Vector3::Min(lo, centres[static_cast<size_t>(order[static_cast<size_t>(k)])]);
        hi = Vector3::Max(hi, centres[static_cast<size_t>(order[static_cast<size_t>(k)])]);
    }
    const Vector3 size = hi - lo;
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
    // Splitting by number and not by position leaves both halves filled even when all centres
    // coincide, so the recursion ends.
    const int half = count / 2;
    // Ties go by triangle number, so the tree does not depend on how the selection happens to run.
    std::nth_element(order.begin() + first, order.begin() + first + half, order.begin() + first + count,
                     [&](int a, int b) {
                         const float ca = centres[static_cast<size_t>(a)][axis];
                         const float cb = centres[static_cast<size_t>(b)][axis];
                         return ca != cb ? ca < cb : a < b;
                     });
    // Both children are added before either is built, so they sit side by side and first alone can
    // name the pair.
    const int left = static_cast<int>(nodes.size());
    nodes.emplace_back();
    nodes.emplace_back();
    BuildNode(left, vertices, triangles, first, half);
    BuildNode(left + 1, vertices, triangles, first + half, count - half);
    // Taken only now: nodes grew during the recursion, and the children's boxes had to be finished
    // first.
    Node& node = nodes[static_cast<size_t>(at)];
    node.first = left;
    node.count = 0;
    node.lo = Vector3::Min(nodes[static_cast<size_t>(left)].lo, nodes[static_cast<size_t>(left + 1)].lo);
    node.hi = Vector3::Max(nodes[static_cast<size_t>(left)].hi, nodes[static_cast<size_t>(left + 1)].hi);
}

// Needs a leaf with at least one triangle, since the box starts as a point at the first corner and
// grows from there.
void TriangleTree::FitLeaf(Node& node, std::span<const Vector3> vertices, std::span<const int> triangles) const {
    const int* corner = &triangles[static_cast<size_t>(order[static_cast<size_t>(node.first)]) * 3];
    node.lo = node.hi = vertices[static_cast<size_t>(corner[0])];
    for (int k = node.first; k < node.first + node.count; ++k) {
        const int* c = &triangles[static_cast<size_t>(order[static_cast<size_t>(k)]) * 3];
        for (int v = 0; v < 3; ++v) {
            node.lo = Vector3::Min(node.lo, vertices[static_cast<size_t>(c[v])]);
            node.hi = Vector3::Max(node.hi, vertices[static_cast<size_t>(c[v])]);
        }
    }
}

void TriangleTree::Refit(Node& node, std::span<const Vector3> vertices, std::span<const int> triangles) const {
    if (node.count > 0) {
        FitLeaf(node, vertices, triangles);
        return;
    }
    const Node& left = nodes[static_cast<size_t>(node.first)];
    const Node& right = nodes[static_cast<size_t>(node.first + 1)];
    node.lo = Vector3::Min(left.lo, right.lo);
    node.hi = Vector3::Max(left.hi, right.hi);
}

void TriangleTree::Refit(std::span<const Vector3> vertices, std::span<const int> triangles) {
    // Children come after their parent, so walking backwards meets them first.
    for (size_t i = nodes.size(); i-- > 0;) Refit(nodes[i], vertices, triangles);
}

// Marks the leaves of each moved vertex and everything above them, then measures each marked node
// once. The climb stops at a node already marked, because its ancestors were marked with it;
// repeated vertices and leaves therefore add nothing.
void TriangleTree::RefitAround(std::span<const Vector3> vertices, std::span<const int> triangles,
                               std::span<const int> moved) {
    for (const int vertex : moved) {
        // An index outside the vertices the tree was built for has no leaves and is skipped.
        if (vertex < 0 || static_cast<size_t>(vertex) + 1 >= leafStart.size()) continue;
        for (int k = leafStart[static_cast<size_t>(vertex)]; k < leafStart[static_cast<size_t>(vertex) + 1]; ++k)
            for (int node = leaves[static_cast<size_t>(k)]; node >= 0 && !isStale[static_cast<size_t>(node)];
                 node = parents[static_cast<size_t>(node)]) {
                isStale[static_cast<size_t>(node)] = 1;
                stale.push_back(node);
            }
    }
    // Children before their parents, as in a whole refit.
    std::sort(stale.begin(), stale.end(), std::greater<>());
    for (const int node : stale) {
        Refit(nodes[static_cast<size_t>(node)], vertices, triangles);
        // Cleared one by one, so the cost follows the number of nodes touched and not the size of
        // the tree.
        isStale[static_cast<size_t>(node)] = 0;
    }
    stale.clear();
}

}  // namespace bt
