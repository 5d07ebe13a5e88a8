/*
 * Keeps boxes in a binary tree whose nodes live in one vector and name each other by index. Insert
 * and Move grow the given box, walk down from the root to the cheapest sibling and join leaf and
 * sibling under a new inner node. Remove and Move take a leaf out by letting its sibling replace
 * their common parent. Both kinds of change end in a walk up to the root that rotates and refits,
 * so a parent is recomputed only after its children. Freed nodes are chained for reuse.
 */
#include "platform/physics/BoxTree.h"

#include <algorithm>
#include <cmath>

namespace bt {

namespace {

// Half the surface of lo..hi: what a box costs a query that may have to look into it.
float HalfSurface(const Vector3& lo, const Vector3& hi) {
    const Vector3 size = hi - lo;
    return size.x * size.y + size.y * size.z + size.z * size.x;
}

float HalfSurfaceOfBoth(const Vector3& aLo, const Vector3& aHi, const Vector3& bLo, const Vector3& bHi) {
    return HalfSurface(Vector3::Min(aLo, bLo), Vector3::Max(aHi, bHi));
}

}  // namespace

int BoxTree::Allocate() {
    if (freeList == None) {
        nodes.emplace_back();
        return static_cast<int>(nodes.size() - 1);
    }
    const int node = freeList;
    // While a node is free its height holds the next free index, so it must be read before the
    // reset below. The reset also gives the node its full mask again.
    freeList = nodes[static_cast<size_t>(node)].height;
    nodes[static_cast<size_t>(node)] = Node{};
    return node;
}

void BoxTree::Free(int node) {
    nodes[static_cast<size_t>(node)].height = freeList;
    freeList = node;
}

void BoxTree::Grow(int leaf, const Vector3& lo, const Vector3& hi, const Vector3& ahead) {
    Node& node = nodes[static_cast<size_t>(leaf)];
    const Vector3 grow = Vector3::One() * margin;
    // Only the side being approached is stretched: with margin 0.2 and ahead.x = 3, lo.x drops by
    // 0.2 and hi.x rises by 3.2. A negative component stretches lo instead.
    node.lo = lo - grow + Vector3::Min(ahead, Vector3::Zero());
    node.hi = hi + grow + Vector3::Max(ahead, Vector3::Zero());
}

int BoxTree::Insert(const Vector3& lo, const Vector3& hi, std::uint32_t item, const Vector3& ahead) {
    const int leaf = Allocate();
    Grow(leaf, lo, hi, ahead);
    nodes[static_cast<size_t>(leaf)].item = item;
    InsertLeaf(leaf);
    return leaf;
}

void BoxTree::Remove(int leaf) {
    RemoveLeaf(leaf);
    Free(leaf);
}

bool BoxTree::Move(int leaf, const Vector3& lo, const Vector3& hi, const Vector3& ahead) {
    Node& node = nodes[static_cast<size_t>(leaf)];
    // The bare box is tested against the grown one, so a leaf that still contains it stays as it
    // is, even when ahead has changed.
    if (node.lo.x <= lo.x && node.lo.y <= lo.y && node.lo.z <= lo.z && hi.x <= node.hi.x && hi.y <= node.hi.y &&
        hi.z <= node.hi.z)
        return false;
    // The leaf keeps its index, item and mask through this, since RemoveLeaf frees only the inner
    // node above it; the caller's handle stays valid.
    RemoveLeaf(leaf);
    Grow(leaf, lo, hi, ahead);
    InsertLeaf(leaf);
    return true;
}

void BoxTree::SetMask(int leaf, std::uint32_t mask) {
    if (nodes[static_cast<size_t>(leaf)].mask == mask) return;
    nodes[static_cast<size_t>(leaf)].mask = mask;
    // Each ancestor is rebuilt from both children, not just given the new bits, so bits that the
    // leaf lost disappear unless the other side still has them.
    for (int at = nodes[static_cast<size_t>(leaf)].parent; at != None; at = nodes[static_cast<size_t>(at)].parent) {
        Node& node = nodes[static_cast<size_t>(at)];
        node.mask = nodes[static_cast<size_t>(node.left)].mask | nodes[static_cast<size_t>(node.right)].mask;
    }
}

void BoxTree::LeafBox(int leaf, Vector3& lo, Vector3& hi) const {
    lo = nodes[static_cast<size_t>(leaf)].lo;
    hi = nodes[static_cast<size_t>(leaf)].hi;
}

void BoxTree::InsertLeaf(int leaf) {
    // A leaf that Move took out still names its former parent, which may already be on the free
    // list.
    nodes[static_cast<size_t>(leaf)].parent = None;
    nodes[static_cast<size_t>(leaf)].height = 0;
    if (root == None) {
        root = leaf;
        return;
    }
    const Vector3 lo = nodes[static_cast<size_t>(leaf)].lo;
    const Vector3 hi = nodes[static_cast<size_t>(leaf)].hi;
    // Walk down to the sibling that grows the tree's surface least: going into a node grows it and
    // every node above it, so a child is worth it only if joining it there costs less.
    int at = root;
    while (!nodes[static_cast<size_t>(at)].IsLeaf()) {
        const Node& node = nodes[static_cast<size_t>(at)];
        // Costs are half surfaces. If the node has 10 and would have 12 with the new box, stopping
        // here costs 2 * 12 = 24 and going on passes down 2 * (12 - 10) = 4. A leaf child that
        // grows to 9 then costs 9 + 4 = 13, while an inner child that goes from 7 to 9 costs 2 + 4
        // = 6, so the walk takes the inner one.
        const float joined = HalfSurfaceOfBoth(node.lo, node.hi, lo, hi);
        const float here = 2.0f * joined;
        const float inherited = 2.0f * (joined - HalfSurface(node.lo, node.hi));
        auto descend = [&](int child) {
            const Node& c = nodes[static_cast<size_t>(child)];
            const float grown = HalfSurfaceOfBoth(c.lo, c.hi, lo, hi);
            return (c.IsLeaf() ? grown : grown - HalfSurface(c.lo, c.hi)) + inherited;
        };
        const float left = descend(node.left);
        const float right = descend(node.right);
        if (here <= left && here <= right) break;
        at = left <= right ? node.left : node.right;
    }
    const int sibling = at;
    const int oldParent = nodes[static_cast<size_t>(sibling)].parent;
    // Allocate may move the whole vector, so references to nodes are taken only after it.
    const int joint = Allocate();
    Node& j = nodes[static_cast<size_t>(joint)];
    j.parent = oldParent;
    j.left = sibling;
    j.right = leaf;
    nodes[static_cast<size_t>(sibling)].parent = joint;
    nodes[static_cast<size_t>(leaf)].parent = joint;
    if (oldParent == None) {
        root = joint;
    } else {
        Node& p = nodes[static_cast<size_t>(oldParent)];
        (p.left == sibling ? p.left : p.right) = joint;
    }
    // The joint has no box or height of its own yet; Repair fills them in from its two children
    // before it goes up.
    Repair(joint);
}

void BoxTree::RemoveLeaf(int leaf) {
    if (leaf == root) {
        root = None;
        return;
    }
    // An inner node must have two children, so once the leaf goes its parent has no use: the
    // sibling is hung on the grandparent and the parent is freed.
    const int parent = nodes[static_cast<size_t>(leaf)].parent;
    const Node& p = nodes[static_cast<size_t>(parent)];
    const int grand = p.parent;
    const int sibling = p.left == leaf ? p.right : p.left;
    nodes[static_cast<size_t>(sibling)].parent = grand;
    Free(parent);
    if (grand == None) {
        root = sibling;
        return;
    }
    Node& g = nodes[static_cast<size_t>(grand)];
    (g.left == parent ? g.left : g.right) = sibling;
    Repair(grand);
}

// For inner nodes only, and both children must be up to date.
void BoxTree::Refit(int node) {
    Node& n = nodes[static_cast<size_t>(node)];
    const Node& l = nodes[static_cast<size_t>(n.left)];
    const Node& r = nodes[static_cast<size_t>(n.right)];
    n.lo = Vector3::Min(l.lo, r.lo);
    n.hi = Vector3::Max(l.hi, r.hi);
    n.height = 1 + std::max(l.height, r.height);
    n.mask = l.mask | r.mask;
}

void BoxTree::Repair(int node) {
    for (int at = node; at != None; at = nodes[static_cast<size_t>(at)].parent) {
        // The children's heights were settled by the round before. A rotation puts another node in
        // this place, and the walk goes on from that one.
        at = Balance(at);
        Refit(at);
    }
}

// When one child of a stands two or more levels above the other, the taller child c takes a's
// place, a becomes c's child, and c's taller child stays with c while the shorter goes to a.
int BoxTree::Balance(int a) {
    Node& na = nodes[static_cast<size_t>(a)];
    if (na.IsLeaf() || na.height < 2) return a;
    const int leftHeight = nodes[static_cast<size_t>(na.left)].height;
    const int rightHeight = nodes[static_cast<size_t>(na.right)].height;
    // Heights of 3 and 2 may stand; 3 and 1 cause a rotation.
    if (std::abs(rightHeight - leftHeight) < 2) return a;
    const bool rightTaller = rightHeight > leftHeight;
    const int c = rightTaller ? na.right : na.left;
    Node& nc = nodes[static_cast<size_t>(c)];
    const int f = nc.left;
    const int g = nc.right;
    // Say a has a leaf on the left and c of height 2 on the right, whose children have heights 1
    // and 0. c keeps the one of height 1 and gives the leaf to a, so a ends at height 1 and c at
    // 2, where a would have stood at 3.
    const bool fTaller = nodes[static_cast<size_t>(f)].height > nodes[static_cast<size_t>(g)].height;
    const int keep = fTaller ? f : g;
    const int give = fTaller ? g : f;

    nc.parent = na.parent;
    if (na.parent == None) {
        root = c;
    } else {
        Node& p = nodes[static_cast<size_t>(na.parent)];
        (p.left == a ? p.left : p.right) = c;
    }
    na.parent = c;
    nc.left = a;
    nc.right = keep;
    (rightTaller ? na.right : na.left) = give;
    nodes[static_cast<size_t>(give)].parent = a;
    // a comes first because it is now a child of c, whose box and height are built from it.
    Refit(a);
    Refit(c);
    return c;
}

}  // namespace bt
