#include "platform/physics/BroadPhase.h"

#include <algorithm>

namespace bt {

BroadPhase::BroadPhase() {
    proxies.reserve(1024);
    added.reserve(256);
}

void BroadPhase::Add(Collider& collider) {
    added.push_back(&collider);
}

void BroadPhase::Remove(Collider& collider) {
    std::erase(added, &collider);
    for (Proxy& proxy : proxies)
        if (proxy.collider == &collider) proxy.collider = nullptr;
}

void BroadPhase::Sync() {
    std::erase_if(proxies, [](const Proxy& proxy) { return proxy.collider == nullptr; });
    for (Collider* collider : added) {
        Proxy proxy;
        proxy.collider = collider;
        proxies.push_back(proxy);
    }
    added.clear();
}

void BroadPhase::Sort() {
    // Insertion sort: stable, in place, and nearly free on an order that barely changed.
    for (size_t i = 1; i < proxies.size(); ++i) {
        if (!(proxies[i].lo.x < proxies[i - 1].lo.x)) continue;
        Proxy moving = proxies[i];
        size_t j = i;
        for (; j > 0 && moving.lo.x < proxies[j - 1].lo.x; --j) proxies[j] = proxies[j - 1];
        proxies[j] = moving;
    }
}

}  // namespace bt
