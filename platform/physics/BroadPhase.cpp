/*
 * Holds one proxy per registered collider and a sorted list of the pairs whose grown boxes
 * overlap. Add and Remove only note changes to the proxy list, and Sync applies them, renumbering
 * proxies, tree items and pairs together. Place then puts each box in one of two trees and marks
 * those that changed, and the next ForEachOverlap has RefreshPairs search again for just these.
 * Proxies are known by their index, so an index is good only until the next Sync.
 */
#include "platform/physics/BroadPhase.h"

#include <iterator>

namespace bt {

BroadPhase::BroadPhase() {
    proxies.reserve(1024);
    added.reserve(256);
    pairs.reserve(8192);
    found.reserve(8192);
    merged.reserve(8192);
    renumbered.reserve(1024);
}

void BroadPhase::Add(Collider& collider) {
    added.push_back(&collider);
}

void BroadPhase::Remove(Collider& collider) {
    std::erase(added, &collider);
    for (Proxy& proxy : proxies)
        if (proxy.collider == &collider) {
            // The slot stays until Sync, because the pairs and the tree leaves refer to proxies by
            // index and erasing it now would shift the later ones.
            proxy.collider = nullptr;
            leftSinceSync = true;
            if (proxy.leaf != BoxTree::None) TreeOf(proxy).Remove(proxy.leaf);
            proxy.leaf = BoxTree::None;
        }
}

bool BroadPhase::Sync() {
    constexpr std::uint32_t Gone = 0xffffffffu;
    const bool dropped = leftSinceSync;
    leftSinceSync = false;
    if (dropped) {
        renumbered.clear();
        std::uint32_t next = 0;
        // With the middle one of three proxies gone this holds 0, Gone, 1, and the pair (0, 2)
        // becomes (0, 1).
        for (const Proxy& proxy : proxies) renumbered.push_back(proxy.collider ? next++ : Gone);
        std::erase_if(proxies, [](const Proxy& proxy) { return proxy.collider == nullptr; });
        for (std::uint32_t i = 0; i < proxies.size(); ++i)
            if (proxies[i].leaf != BoxTree::None) TreeOf(proxies[i]).SetItem(proxies[i].leaf, i);
        // Renumbering keeps the order, so the pairs stay sorted.
        std::erase_if(pairs, [&](std::uint64_t pair) {
            // The pairs still hold old indices here, so those of lost proxies must go before the
            // rest are rewritten.
            return renumbered[pair >> 32] == Gone || renumbered[pair & 0xffffffffu] == Gone;
        });
        for (std::uint64_t& pair : pairs)
            pair = std::uint64_t{renumbered[pair >> 32]} << 32 | renumbered[pair & 0xffffffffu];
    }
    for (Collider* collider : added) {
        Proxy proxy;
        proxy.collider = collider;
        proxies.push_back(proxy);
    }
    const bool came = !added.empty();
    added.clear();
    return dropped || came;
}

void BroadPhase::Place(std::uint32_t index, const Vector3& lo, const Vector3& hi, int layer, bool moves,
                       const Vector3& ahead) {
    Proxy& proxy = proxies[index];
    if (proxy.leaf != BoxTree::None && proxy.moves != moves) {
        // TreeOf chooses by proxy.moves, so the leaf has to leave its old tree before the flag
        // changes.
        TreeOf(proxy).Remove(proxy.leaf);
        proxy.leaf = BoxTree::None;
    }
    proxy.moves = moves;
    bool replaced = true;
    if (proxy.leaf == BoxTree::None)
        proxy.leaf = TreeOf(proxy).Insert(lo, hi, index, ahead);
    else
        replaced = TreeOf(proxy).Move(proxy.leaf, lo, hi, ahead);
    // Layers wrap at 32: layer 33 sets bit 1.
    TreeOf(proxy).SetMask(proxy.leaf, 1u << (static_cast<unsigned>(layer) & 31u));
    // Combined with the earlier value, so a second Place before the refresh can't hide the first
    // one's change.
    proxy.replaced = proxy.replaced || replaced;
    anyReplaced = anyReplaced || replaced;
}

void BroadPhase::RefreshPairs() {
    // Every pair of a replaced box goes, and the trees say which of them still overlap.
    std::erase_if(pairs, [&](std::uint64_t pair) {
        return proxies[pair >> 32].replaced || proxies[pair & 0xffffffffu].replaced;
    });
    // Pairs of replaced boxes were just dropped, so nothing found below can already be in the
    // list.
    found.clear();
    const auto count = static_cast<std::uint32_t>(proxies.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!proxies[i].replaced) continue;
        Vector3 lo, hi;
        TreeOf(proxies[i]).LeafBox(proxies[i].leaf, lo, hi);
        auto meet = [&](std::uint32_t j) {
            // Two replaced boxes find each other: the pair is taken from the lower one.
            if (j == i || (proxies[j].replaced && j < i)) return;
            found.push_back(i < j ? std::uint64_t{i} << 32 | j : std::uint64_t{j} << 32 | i);
        };
        still.Query(lo, hi, meet);
        moving.Query(lo, hi, meet);
    }
    // Cleared only after the whole loop, since meet reads the flags of both sides to avoid taking
    // a pair twice.
    for (Proxy& proxy : proxies) proxy.replaced = false;
    anyReplaced = false;
    // The trees report in an order set by their shape, and the merge needs both lists sorted.
    std::sort(found.begin(), found.end());
    merged.clear();
    std::merge(found.begin(), found.end(), pairs.begin(), pairs.end(), std::back_inserter(merged));
    pairs.swap(merged);
}

}  // namespace bt
